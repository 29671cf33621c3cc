// Every text id the game can show has an English text in the string tables. The ids are
// collected from where they are named: the layouts' text fields and text calls, the code's
// literal ids, named constants and the calls and kit fields that take a text id; the ids built at
// run time, enumerated from the tables and the modules that build them and from the global tasks
// the chapters' handlers set; and the texts the whole game's bot run shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/services.hpp"
#include "game/kit/ho_scene_frame.hpp"
#include "game/kit/minigame_room.hpp"
#include "game/content/chapter1/ho_onbalcony/ho_onbalcony.hpp"
#include "game/content/chapter1/level1.hpp"
#include "game/content/chapter1/mg_casefiles/mg_casefiles.hpp"
#include "game/content/chapter2/level2.hpp"
#include "game/content/chapter3/level3.hpp"
#include "game/content/chapter4/level4.hpp"
#include "game/core/common.hpp"
#include "game/core/saved_state.hpp"
#include "harness/autoplay_run.hpp"
#include "harness/harness.hpp"

namespace string_ids_test {
namespace {

namespace fs = std::filesystem;
using engine::Json;

// id -> where it is named (the first place found).
using Ids = std::map<std::string, std::string>;

void Add(Ids& ids, const std::string& id, const std::string& where) {
  if (!id.empty()) ids.emplace(id, where);
}

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

fs::path Tree() { return fs::path(engine::default_asset_root()); }

bool IsStringTable(const fs::path& p) { return p.parent_path() == Tree() / "assets" && p.stem().string().rfind("strings", 0) == 0; }

// A text id: lower-case words joined by underscores ("str_common_ok"). Layout texts that are
// written out (credit names, key captions, "show done") have capitals, spaces or no underscore.
bool LooksLikeId(const std::string& s) {
  static const std::regex id(R"re(^[a-z][a-z0-9]*(_[A-Za-z0-9]+)+$)re");
  return std::regex_match(s, id);
}

// --- layouts ----------------------------------------------------------------------------------------

// Text calls written in layout handlers that show a text: narration and notes ("bbt_" + id) and
// the exit zones' popups ("pop_" + the destination, else the zone's last name part).
void TextCallIds(const std::string& call, const std::string& where, Ids& ids) {
  static const std::regex bbt(R"re(\.(?:ShowBbt|ShowDlgBbt|ShowNote)\(\s*'([^']+)')re");
  static const std::regex gate(R"re(\.GateMouseEnter\(\s*'([^']*)'(?:\s*,\s*[^,)]*,\s*'([^']+)')?)re");
  for (std::sregex_iterator m(call.begin(), call.end(), bbt), end; m != end; ++m) Add(ids, "bbt_" + (*m)[1].str(), where);
  for (std::sregex_iterator m(call.begin(), call.end(), gate), end; m != end; ++m) {
    std::string dest = (*m)[2].str();
    if (dest.empty()) {
      const std::string zone = (*m)[1].str();
      dest = zone.substr(zone.rfind('_') + 1);
    }
    Add(ids, "pop_" + dest, where);
  }
}

void WalkLayout(const Json& v, const std::string& where, Ids& ids) {
  if (v.is_object()) {
    for (const auto& [key, x] : v.items()) {
      if (x.is_string()) {
        const std::string s = x.get<std::string>();
        if (key == "text" && LooksLikeId(s)) Add(ids, s, where);
        TextCallIds(s, where, ids);
      }
      WalkLayout(x, where, ids);
    }
  } else if (v.is_array()) {
    for (const auto& x : v) WalkLayout(x, where, ids);
  } else if (v.is_string()) {
    TextCallIds(v.get<std::string>(), where, ids);
  }
}

Ids LayoutIds() {
  Ids ids;
  for (const auto& e : fs::recursive_directory_iterator(Tree() / "assets")) {
    if (!e.is_regular_file() || e.path().extension() != ".json" || IsStringTable(e.path())) continue;
    const std::string where = fs::relative(e.path(), Tree()).string();
    const Json doc = Json::parse(ReadFile(e.path()), nullptr, false);
    EXPECT_FALSE(doc.is_discarded()) << where << " is not JSON";
    WalkLayout(doc, where, ids);
  }
  return ids;
}

// --- code ---------------------------------------------------------------------------------------------

// The source without its comments (string literals kept whole).
std::string StripComments(const std::string& src) {
  std::string out;
  out.reserve(src.size());
  for (std::size_t i = 0; i < src.size(); ++i) {
    const char c = src[i];
    if (c == '"' || c == '\'') {
      const std::size_t start = i++;
      while (i < src.size() && src[i] != c) i += src[i] == '\\' ? 2 : 1;
      out.append(src, start, i - start + 1);
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
      while (i < src.size() && src[i] != '\n') ++i;
      out += '\n';
    } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
      i = src.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// The argument text of a call whose opening parenthesis is at `open`.
std::string CallArgs(const std::string& src, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < src.size(); ++i) {
    if (src[i] == '"') {
      for (++i; i < src.size() && src[i] != '"'; i += src[i] == '\\' ? 2 : 1) {}
    } else if (src[i] == '(') {
      ++depth;
    } else if (src[i] == ')' && --depth == 0) {
      return src.substr(open + 1, i - open - 1);
    }
  }
  return "";
}

// The first argument of an argument text (up to a comma outside brackets and literals).
std::string FirstArg(const std::string& args) {
  int depth = 0;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const char c = args[i];
    if (c == '"') {
      for (++i; i < args.size() && args[i] != '"'; i += args[i] == '\\' ? 2 : 1) {}
    } else if (c == '(' || c == '{' || c == '[') {
      ++depth;
    } else if (c == ')' || c == '}' || c == ']') {
      --depth;
    } else if (c == ',' && depth == 0) {
      return args.substr(0, i);
    }
  }
  return args;
}

std::vector<std::string> Literals(const std::string& text) {
  static const std::regex lit(R"re("((?:[^"\\]|\\.)*)")re");
  std::vector<std::string> out;
  for (std::sregex_iterator m(text.begin(), text.end(), lit), end; m != end; ++m) out.push_back((*m)[1].str());
  return out;
}

struct SourceFile {
  fs::path path;
  std::string code;  // without comments
};

// The value of a constant `kName = "..."` defined in the files of the same folder.
std::optional<std::string> ConstantValue(const std::vector<SourceFile>& files, const fs::path& folder, const std::string& name) {
  const std::regex def("\\b" + name + R"re(\b\s*(?:\[\])?\s*=\s*"([^"]*)")re");
  for (const auto& f : files) {
    if (f.path.parent_path() != folder) continue;
    std::smatch m;
    if (std::regex_search(f.code, m, def)) return m[1].str();
  }
  return std::nullopt;
}

// The value of a number constant `kName = 12` (`constexpr int kName = 12;`), looked for in the
// files of the same folder first, then in all of them.
std::optional<std::string> NumberConstant(const std::vector<SourceFile>& files, const fs::path& folder, const std::string& name) {
  const std::regex def("\\b" + name + R"re(\s*=\s*([0-9]+)\s*[;,}])re");
  for (const bool same_folder : {true, false})
    for (const auto& f : files) {
      if (same_folder != (f.path.parent_path() == folder)) continue;
      std::smatch m;
      if (std::regex_search(f.code, m, def)) return m[1].str();
    }
  return std::nullopt;
}

// The end of the bracketed text that opens at `open` ('{' or '('); npos when unbalanced.
std::size_t Closing(const std::string& src, std::size_t open) {
  const char o = src[open], c = o == '{' ? '}' : ')';
  int depth = 0;
  for (std::size_t i = open; i < src.size(); ++i) {
    if (src[i] == '"') {
      for (++i; i < src.size() && src[i] != '"'; i += src[i] == '\\' ? 2 : 1) {}
    } else if (src[i] == o) {
      ++depth;
    } else if (src[i] == c && --depth == 0) {
      return i;
    }
  }
  return std::string::npos;
}

// The arguments of an argument text, split at commas outside brackets and literals.
std::vector<std::string> SplitArgs(const std::string& args) {
  std::vector<std::string> out;
  std::string rest = args;
  while (!rest.empty()) {
    const std::string first = FirstArg(rest);
    out.push_back(first);
    rest = first.size() < rest.size() ? rest.substr(first.size() + 1) : "";
  }
  return out;
}

// The name a parameter declaration gives ("const std::string& id" -> "id").
std::string ParamName(const std::string& decl) {
  static const std::regex name(R"re((\w+)\s*(?:=[^=].*)?$)re");
  std::smatch m;
  const std::string d = decl.substr(0, decl.find('='));
  return std::regex_search(d, m, name) ? m[1].str() : "";
}

// A way the code shows a text id: the calls (direct, or through the registry as
// `call(module, "Name", {id, ...})`) whose first argument is the id after `prefix`, and the
// fields of the kit's tables that hold such an id.
struct Family {
  std::string prefix;
  std::string calls;   // alternatives of a regular expression: "ShowBbt|ShowNote"
  bool fields = false;  // a touch's `.bbt` handed on by a wrapper
  std::vector<std::string> words;  // one of them stands in every such call (a quick test)
  // The kit fields written `.<field> = "id"` or `.<field> = {...}` (alternatives of a regular
  // expression): the touches' and the composite items' texts, a note's turned and opened
  // sides, a first entry's text, a search's counter.
  std::string field_names = "";
};

const std::vector<Family>& Families() {
  static const std::vector<Family> families = {
      {"bbt_", "ShowBbt|ShowDlgBbt|ShowNote", true, {"ShowBbt", "ShowDlgBbt", "ShowNote", ".bbt"},
       "bbt|texts|turned_text|open_text|text"},
      {"", "DialogShow|BBTShow|DialogVideoSubtitleShow", false, {"DialogShow", "BBTShow", "DialogVideoSubtitleShow"},
       "counter_text"},
      {"pop_", R"re(gates\(\)\.PopupShow)re", false, {"PopupShow"}},
  };
  return families;
}

// Functions and lambdas of a file that hand one of their parameters on to a family's call:
// name -> the parameter's index. A parameter passed on, given to a touch's `.bbt` (or called
// `bbt`), or copied into a variable that is passed on.
std::map<std::string, std::size_t> Wrappers(const std::string& code, const Family& family) {
  static const std::regex def(R"re(\b(\w+)\s*(?:=\s*\[[^\]]*\]\s*)?\(([^()]*)\)\s*(?:const\s*)?(?:mutable\s*)?\{)re");
  std::map<std::string, std::size_t> out;
  for (std::sregex_iterator m(code.begin(), code.end(), def), end; m != end; ++m) {
    const std::string name = (*m)[1].str();
    if (name == "if" || name == "for" || name == "while" || name == "switch") continue;
    const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0) - 1);
    const std::size_t close = Closing(code, open);
    if (close == std::string::npos) continue;
    const std::string body = code.substr(open, close - open);
    if (std::none_of(family.words.begin(), family.words.end(),
                     [&body](const std::string& w) { return body.find(w) != std::string::npos; }))
      continue;
    const auto params = SplitArgs((*m)[2].str());
    for (std::size_t i = 0; i < params.size(); ++i) {
      const std::string p = ParamName(params[i]);
      if (p.empty() || body.find(p) == std::string::npos) continue;
      auto passes = [&](const std::string& v) {
        const std::string direct = R"re(\b(?:)re" + family.calls + R"re()\(\s*)re" + v + R"re(\s*[,)])re";
        const std::string registry = R"re("(?:)re" + family.calls + R"re()"\s*,\s*\{\s*)re" + v + R"re(\s*[,}])re";
        return std::regex_search(body, std::regex(direct)) || std::regex_search(body, std::regex(registry)) ||
               (family.fields && std::regex_search(body, std::regex(R"re(\.bbt\s*=\s*)re" + v + R"re(\b)re")));
      };
      bool hands_on = (family.fields && p == "bbt") || passes(p);
      std::smatch copy;
      if (!hands_on && std::regex_search(body, copy, std::regex(R"re(\b(\w+)\s*=\s*)re" + p + R"re(\s*;)re")))
        hands_on = passes(copy[1].str());
      if (hands_on) out.emplace(name, i);
    }
  }
  return out;
}

Ids CodeIds() {
  std::vector<SourceFile> files;
  for (const auto& e : fs::recursive_directory_iterator(Tree() / "game")) {
    const auto ext = e.path().extension();
    if (e.is_regular_file() && (ext == ".cpp" || ext == ".hpp")) files.push_back({e.path(), StripComments(ReadFile(e.path()))});
  }
  EXPECT_FALSE(files.empty()) << "no game sources under " << (Tree() / "game");

  // Ids written out whole; a literal that ends in "_" is the start of a built id.
  static const std::regex whole(R"re(^(?:str_[a-z]|bbt_|tsk_|info_|qe_|pop_|s_cs_)[A-Za-z0-9_]*[A-Za-z0-9]$)re");
  // Tutorial events: the box shows "str_" + the event.
  static const std::regex tutorial(R"re(^tutor_[a-z0-9]+$)re");
  // Dialog phrases: the black bar shows "bbt_" + the phrase.
  static const std::regex phrase(R"re(^dlg_[a-z]+[0-9]+_phrase_[0-9]+$)re");
  static const std::regex constant(R"re(\bk[A-Z]\w*)re");
  // A task by its number or by a named number (`kWatchTask`, `Level3::kFirstGlobalTask`).
  static const std::regex global_task(R"re(\b(?:GlobalTask|SetCurrentGlobalTask)\(\s*(?:\w+::)*(\w+)\s*\))re");
  static const std::regex message_dialog(R"re(\bDialogWindowShow\()re");
  // The message dialog's buttons: "str_common_" + the button's text.
  static const std::regex message_button(R"re(\bButton\(\s*"(\w+)"\s*,\s*"\w+"\s*\))re");
  // A text call built in code that names an exit popup's destination.
  static const std::regex gate_popup(R"re(GateMouseEnter\([^;]*?'(\w+)'\))re");
  // A note shown with its no-text flag (the fifth argument) shows no narration.
  static const std::regex note_without_text(R"re(^\s*ShowNote\(.*,\s*true\s*$)re");

  Ids ids;
  for (const auto& f : files) {
    const std::string where = fs::relative(f.path, Tree()).string();
    const std::string& code = f.code;
    // The ids an argument names: its literals and the constants of the module's folder.
    auto named = [&](const Family& family, const std::string& expr) {
      auto add = [&](const std::string& id) {
        if (!id.empty() && id.back() != '_' && (!family.prefix.empty() || LooksLikeId(id))) Add(ids, family.prefix + id, where);
      };
      for (const std::string& lit : Literals(expr)) add(lit);
      for (std::sregex_iterator k(expr.begin(), expr.end(), constant), end; k != end; ++k)
        if (auto value = ConstantValue(files, f.path.parent_path(), k->str())) add(*value);
    };
    for (const std::string& lit : Literals(code)) {
      if (std::regex_match(lit, whole)) Add(ids, lit, where);
      else if (std::regex_match(lit, tutorial)) Add(ids, "str_" + lit, where);
      else if (std::regex_match(lit, phrase)) Add(ids, "bbt_" + lit, where);
    }
    for (const Family& family : Families()) {
      const std::regex direct(R"re(\b(?:)re" + family.calls + R"re()\()re");
      for (std::sregex_iterator m(code.begin(), code.end(), direct), end; m != end; ++m) {
        const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0) - 1);
        const std::string args = CallArgs(code, open);
        if (std::regex_search(m->str() + args, note_without_text)) continue;
        named(family, FirstArg(args));
      }
      const std::regex registry(R"re("(?:)re" + family.calls + R"re()"\s*,\s*\{)re");
      for (std::sregex_iterator m(code.begin(), code.end(), registry), end; m != end; ++m) {
        const std::size_t open = static_cast<std::size_t>(m->position(0) + m->length(0) - 1);
        named(family, FirstArg(code.substr(open + 1, Closing(code, open) - open - 1)));
      }
      const std::regex field(R"re(\.(?:)re" + family.field_names + R"re()\s*=\s*)re");
      if (!family.field_names.empty())
        for (std::sregex_iterator m(code.begin(), code.end(), field), end; m != end; ++m) {
          const std::size_t at = static_cast<std::size_t>(m->position(0) + m->length(0));
          if (at < code.size() && code[at] == '{') named(family, code.substr(at, Closing(code, at) - at));
          else named(family, FirstArg(code.substr(at, code.find_first_of("}\n", at) - at)));
        }
      for (const auto& [wrapper, index] : Wrappers(code, family)) {
        const std::regex call("\\b" + wrapper + R"re(\()re");
        for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) {
          const auto args = SplitArgs(CallArgs(code, static_cast<std::size_t>(m->position(0) + m->length(0) - 1)));
          if (index < args.size()) named(family, args[index]);
        }
      }
    }
    for (std::sregex_iterator m(code.begin(), code.end(), global_task), end; m != end; ++m) {
      const std::string task = (*m)[1].str();
      if (std::isdigit(static_cast<unsigned char>(task.front()))) Add(ids, "str_global_task_" + task, where);
      else if (!std::regex_match(task, constant)) continue;  // a parameter handed on
      else if (auto n = NumberConstant(files, f.path.parent_path(), task)) Add(ids, "str_global_task_" + *n, where);
      else ADD_FAILURE() << where << ": the global task " << task << " is no number the test can read";
    }
    // Message dialogs: "str_dialog_common_" + the type, but for the personal data, which the
    // dialog shows as the phone hands them over.
    for (std::sregex_iterator m(code.begin(), code.end(), message_dialog), end; m != end; ++m) {
      const auto args = SplitArgs(CallArgs(code, static_cast<std::size_t>(m->position(0) + m->length(0) - 1)));
      if (args.size() < 2) continue;
      const auto lits = Literals(args[0]);
      const auto name = lits.empty() ? ConstantValue(files, f.path.parent_path(), args[0].substr(args[0].find_first_not_of(' ')))
                                     : std::optional<std::string>(lits.front());
      if (name != "common") continue;
      std::vector<std::string> types = Literals(args[1]);
      for (std::sregex_iterator k(args[1].begin(), args[1].end(), constant), end; k != end; ++k)
        if (auto value = ConstantValue(files, f.path.parent_path(), k->str())) types.push_back(*value);
      for (const auto& type : types)
        if (type != "loaddata") Add(ids, "str_dialog_common_" + type, where);
    }
    for (std::sregex_iterator m(code.begin(), code.end(), message_button), end; m != end; ++m)
      Add(ids, "str_common_" + (*m)[1].str(), where);
    for (std::sregex_iterator m(code.begin(), code.end(), gate_popup), end; m != end; ++m)
      Add(ids, "pop_" + (*m)[1].str(), where);
  }
  return ids;
}

// --- ids built at run time ------------------------------------------------------------------------

// The rules texts of the info button: "info_<place>", with "_<stage>" for a staged place. The
// mini-game rooms name their game; two close-up puzzles start the mini-game frame themselves:
// the police station's target zoom and the town map's composite item (whose rules text is named
// after the item's close-up, its record after the frame).
const std::map<std::string, std::string> kPuzzleRules = {{"win_target", "info_target"}, {"win_townmap", "info_complex_townmap"}};
// Staged rules texts and the stages they play.
const std::map<std::string, int> kStagedRules = {{"info_fight", 2}, {"info_casefiles", 2}, {"info_complex_townmap", 2},
                                                 {"info_carousel", 2}, {"info_battle", 2}};

void AddRules(Ids& ids, const std::string& rules, const std::string& where) {
  if (auto staged = kStagedRules.find(rules); staged != kStagedRules.end())
    for (int s = 1; s <= staged->second; ++s) Add(ids, rules + "_" + std::to_string(s), where);
  else
    Add(ids, rules, where);
}

std::string AfterPrefix(const std::string& name) { return name.substr(name.find('_') + 1); }

// From a chapter's tables and its modules, loaded by a start of the chapter in `h`:
// the map's popups, the tutorials, the mini-games' rules, the hidden-object scenes' tasks and
// finds; `phrase_parts` gets the number of parts of every spoken phrase.
Ids ChapterIds(harness::Harness& h, const std::string& level, const game::ChapterTables& tables,
               std::map<std::string, std::size_t>* phrase_parts) {
  Ids ids;
  const std::string where = level + "'s tables";
  std::set<std::string> scenes;
  for (const auto& room : tables.room_names)
    if (room.rfind("ho_", 0) == 0) scenes.insert(AfterPrefix(room));
  for (const auto& room : tables.map_rooms) Add(ids, "pop_" + AfterPrefix(room.first), where);  // the map's popups
  for (const auto& event : tables.progress_names)
    if (event.rfind("tutor_", 0) == 0) Add(ids, "str_" + event, where);
  for (const auto& [event, rules] : kPuzzleRules)
    if (std::find(tables.progress_names.begin(), tables.progress_names.end(), event) != tables.progress_names.end())
      AddRules(ids, rules, where);

  h.add_fresh_profile();
  EXPECT_TRUE(h.start_level(level));
  h.advance(1.2);
  for (const auto& room : tables.room_names)
    if (const auto* game = h.engine().modules().get<game::MiniGameRoom>(room))
      AddRules(ids, "info_" + game->desc().game, room);
  // The hidden-object scenes' task rows ("tsk_<scene>_<task>") and find captions ("tsk_" + the
  // found picture's name after its prefix).
  for (const std::string& scene : scenes) {
    const auto* module = h.engine().modules().get<game::HoSceneFrame>("ho_" + scene);
    EXPECT_NE(module, nullptr) << "ho_" << scene << " is not loaded";
    if (!module) continue;
    EXPECT_FALSE(module->desc().replay_tasks.empty()) << "ho_" << scene << " lists no tasks";
    for (const auto& task : module->desc().replay_tasks) {
      Add(ids, "tsk_" + scene + "_" + task.task, "ho_" + scene);
      // Shadows lie beside the pictures; nothing is found on them.
      for (const auto& object : task.objects)
        if (object.rfind("spr_", 0) == 0 && !object.ends_with("_shadow")) Add(ids, "tsk_" + AfterPrefix(object), "ho_" + scene);
    }
    // A scene of spoken phrases: one phrase per stage, and the phrase once the stage is done.
    const auto phrases = module->voice_tasks();
    for (std::size_t s = 1; s <= phrases.size(); ++s) {
      const std::string phrase = "tsk_" + scene + "_phrase" + std::to_string(s);
      Add(ids, phrase, "ho_" + scene);
      Add(ids, phrase + "_complete", "ho_" + scene);
      (*phrase_parts)[phrase] = phrases[s - 1].size();
    }
  }
  // The game modes the options dialog names.
  if (auto* common = h.engine().modules().get<game::Common>("common"))
    for (const auto& mode : common->runtime().ctx->cmn.gamemode_types) Add(ids, "str_dialog_" + mode, "the game modes");
  for (const auto& a : game::SavedState::kAchievements) {
    Add(ids, std::string("qe_ach_") + a.id, "the achievements");
    Add(ids, std::string("qe_ach_") + a.id + "_text", "the achievements");
  }
  // The global tasks the chapter's handlers set, stepping through the quest as the cheat panel's
  // step does: the task panel and the map show "str_global_task_<n>".
  const engine::Json type = h.get("/currentprogress");
  auto* steps = h.engine().modules().get<game::Common>("common");
  EXPECT_TRUE(type.is_string() && steps) << level << " runs no progress";
  if (!type.is_string() || !steps) return ids;
  game::SavedState saved(h.engine());
  int tasks = 0;
  for (const auto& event : tables.progress_names) {
    saved.set_event(type.get<std::string>(), event, {{"done", 1}, {"start", 1}});
    steps->CallEventHandler(event);
    const engine::Json task = h.get("/global_task_first");
    if (!task.is_number_integer() || task.get<int>() <= 0) continue;
    Add(ids, "str_global_task_" + std::to_string(task.get<int>()), level + "'s handlers");
    ++tasks;
  }
  EXPECT_GT(tasks, 0) << level << "'s handlers set no global task";
  return ids;
}

// Chapter 1's ids: the chapter's own, the balcony's notes and the case files' clues.
Ids Chapter1Ids(harness::Harness& h, std::map<std::string, std::size_t>* phrase_parts) {
  const game::ChapterTables tables = game::Level1::ChapterTables1();
  for (const auto& [event, rules] : kPuzzleRules)
    EXPECT_NE(std::find(tables.progress_names.begin(), tables.progress_names.end(), event), tables.progress_names.end())
        << event << " is no event of chapter 1";
  Ids ids = ChapterIds(h, "level1", tables, phrase_parts);
  // The balcony's notes narrate as they open, named after the note; the last one, which shows the
  // ladder, does not.
  for (int n = 1; n < game::HoOnbalcony::kNotes; ++n) Add(ids, "bbt_" + game::HoOnbalcony::Note(n), "ho_onbalcony");
  for (int n = 1; n <= game::MgCasefiles::kPairs; ++n) Add(ids, game::MgCasefiles::ClueText(n), "mg_casefiles");
  return ids;
}

// The game's own start loads the string tables; the ids are looked up in the engine's strings.
class StringIds : public ::testing::Test {
 protected:
  void ExpectTexts(const Ids& ids) {
    ASSERT_FALSE(ids.empty());
    ASSERT_FALSE(strings().tables().empty()) << "no string table is loaded";
    std::string missing;
    for (const auto& [id, where] : ids) {
      if (!strings().has(id)) missing += "  " + id + " (" + where + ")\n";
      else EXPECT_FALSE(strings().get(id).empty()) << id << " has an empty text";
    }
    EXPECT_TRUE(missing.empty()) << "string ids without a text:\n" << missing;
  }
  engine::Strings& strings() { return h.engine().strings(); }
  harness::Harness h;
};

TEST_F(StringIds, EveryIdTheLayoutsNameHasAText) { ExpectTexts(LayoutIds()); }

TEST_F(StringIds, EveryIdTheCodeNamesHasAText) { ExpectTexts(CodeIds()); }

TEST_F(StringIds, EveryIdChapter2BuildsHasAText) {
  std::map<std::string, std::size_t> phrase_parts;
  ExpectTexts(ChapterIds(h, "level2", game::Level2::ChapterTables2(), &phrase_parts));
}

TEST_F(StringIds, EveryIdChapter3BuildsHasAText) {
  std::map<std::string, std::size_t> phrase_parts;
  Ids ids = ChapterIds(h, "level3", game::Level3::ChapterTables3(), &phrase_parts);
  // the beginning's global task, set by the chapter's start room
  Add(ids, "str_global_task_" + std::to_string(game::Level3::kFirstGlobalTask), "level3");
  ExpectTexts(ids);
}

TEST_F(StringIds, EveryIdChapter4BuildsHasAText) {
  std::map<std::string, std::size_t> phrase_parts;
  Ids ids = ChapterIds(h, "level4", game::Level4::ChapterTables4(), &phrase_parts);
  // the beginning's global task, set by the chapter's start room
  Add(ids, "str_global_task_" + std::to_string(game::Level4::kFirstGlobalTask), "level4");
  ExpectTexts(ids);
}

// The texts the whole game's bot run shows in the black bar and the tutorial boxes, as it logs
// them: the ids named by data the code hands on (a note's turned side, a table's row) among them.
TEST_F(StringIds, EveryTextTheWholeGamesRunShowsHasAText) {
  const harness::AutoplayRun run = harness::RunAutoplay(1);
  EXPECT_EQ(run.rc, 0) << run.err;
  Ids ids;
  std::istringstream log(run.log);
  for (std::string line; std::getline(log, line);)
    for (const char* shown : {"bbt: ", "tutorial: "})
      if (line.rfind(shown, 0) == 0) Add(ids, line.substr(std::string(shown).size()), "the bot's run");
  EXPECT_GT(ids.size(), 50u) << "the run shows few texts";
  ExpectTexts(ids);
}

TEST_F(StringIds, EveryIdChapter1BuildsHasAText) {
  std::map<std::string, std::size_t> phrase_parts;
  ExpectTexts(Chapter1Ids(h, &phrase_parts));
  // A spoken phrase marks each of its parts once, so the panel can colour the words found.
  EXPECT_FALSE(phrase_parts.empty());
  for (const auto& [phrase, parts] : phrase_parts) {
    if (!strings().has(phrase)) continue;
    const std::string text = strings().get(phrase);
    for (std::size_t k = 1; k <= parts; ++k)
      for (const char* end : {"_start}}", "_end}}"}) {
        const std::string marker = "{{" + std::to_string(k) + end;
        const std::size_t at = text.find(marker);
        EXPECT_NE(at, std::string::npos) << phrase << " has no " << marker << ": " << text;
        if (at != std::string::npos) {
          EXPECT_EQ(text.find(marker, at + 1), std::string::npos) << phrase << " has " << marker << " twice";
        }
      }
  }
}

}  // namespace
}  // namespace string_ids_test
