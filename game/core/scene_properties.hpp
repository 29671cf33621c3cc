#pragma once
// A few properties of one scene object set without building the JSON record that set_many reads.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/scene.hpp"

namespace game {

// Sets the properties of `object` in order; a missing object is warned about once, as `what`'s
// (as set_many warns with "set_many").
using SceneProperty = std::pair<std::string_view, engine::Json>;
inline void SetProperties(engine::Scene& scene, std::string_view what, const std::string& object,
                          std::initializer_list<SceneProperty> props) {
  if (!scene.exists(object)) {
    scene.log().missing_object(what, object);
    return;
  }
  for (const auto& [prop, value] : props) scene.set_prop(object, prop, value);
}

}  // namespace game
