# The include rule of one layer: fails when a file of LAYER includes a header of a layer above it,
# or of another folder of the content. SOURCE is the source root. The layers, bottom to top:
#   engine/         the scene engine: includes nothing of game/
#   game/core/      the runtime, the hubs, the saved state, the standard dialogs (core/dialogs/)
#   game/widgets/   the interface widgets
#   game/cheater/   the developers' cheat panel and the test bot
#   game/services/  the game services and the game side of the interface
#   game/kit/       the chapter kit: room, scene and puzzle frames
#   game/content/   the menu and the four chapters: each folder includes none of the others
# game/register.cpp (which adds every module) and the programs above (app/, tests/, bench/) may
# include any layer. An include is read written from the source root ("game/kit/...", also with
# <>) or as a path relative to the including file.
cmake_minimum_required(VERSION 3.25)
set(layers engine core widgets cheater services kit content)
set(dir_engine engine)
set(dir_core game/core)
set(dir_widgets game/widgets)
set(dir_cheater game/cheater)
set(dir_services game/services)
set(dir_kit game/kit)
set(dir_content game/content)

list(FIND layers "${LAYER}" rank)
if(rank LESS 0)
  message(FATAL_ERROR "include rule: no layer '${LAYER}' (layers: ${layers})")
endif()
set(dir "${SOURCE}/${dir_${LAYER}}")
file(GLOB_RECURSE sources "${dir}/*.cpp" "${dir}/*.hpp" "${dir}/*.h" "${dir}/*.ipp")
if(NOT sources)
  message(FATAL_ERROR "include rule: no sources under ${dir}")
endif()

# The layer of a path from the source root (into out_rank, -1: none of the layers) and, in the
# content, its folder (into out_folder).
function(layer_of path out_rank out_folder)
  set(found -1)
  set(folder "")
  set(index 0)
  foreach(layer ${layers})
    if(path MATCHES "^${dir_${layer}}/")
      set(found ${index})
      if(layer STREQUAL "content" AND path MATCHES "^game/content/([^/]+)/")
        set(folder "${CMAKE_MATCH_1}")
      endif()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  set(${out_rank} ${found} PARENT_SCOPE)
  set(${out_folder} "${folder}" PARENT_SCOPE)
endfunction()

set(include_line "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
set(found "")
foreach(source ${sources})
  file(RELATIVE_PATH source_rel "${SOURCE}" "${source}")
  layer_of("${source_rel}" source_rank source_folder)
  get_filename_component(source_dir "${source}" DIRECTORY)
  file(STRINGS "${source}" lines REGEX "${include_line}")
  foreach(line ${lines})
    string(REGEX REPLACE "${include_line}.*" "\\1" path "${line}")
    if(path MATCHES "^\\.")
      get_filename_component(target "${path}" ABSOLUTE BASE_DIR "${source_dir}")
      file(RELATIVE_PATH path "${SOURCE}" "${target}")
    endif()
    set(why "")
    if(path MATCHES "^game/" AND NOT path MATCHES "^game/(core|widgets|cheater|services|kit|content)/")
      set(why "game/ files outside the layers (game/register.cpp) sit above all of them")
    else()
      layer_of("${path}" target_rank target_folder)
      if(target_rank GREATER source_rank)
        list(GET layers ${target_rank} target_layer)
        set(why "${target_layer} is above ${LAYER}")
      elseif(target_rank EQUAL source_rank AND NOT target_folder STREQUAL source_folder)
        set(why "content/${target_folder} and content/${source_folder} are separate folders of the content")
      endif()
    endif()
    if(why)
      string(STRIP "${line}" line)
      list(APPEND found "${source_rel}: ${line} (${why})")
    endif()
  endforeach()
endforeach()
if(found)
  list(JOIN found "\n  " report)
  message(FATAL_ERROR "${LAYER} includes a layer above it or beside it; call it through an interface that a "
                      "lower layer declares and it implements (as game/core/game_services.hpp, "
                      "game/services/menu_rooms.hpp):\n  ${report}")
endif()
list(LENGTH sources count)
message(STATUS "include rule: ${count} files of ${LAYER}, none includes a layer above it or beside it")
