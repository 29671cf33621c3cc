#pragma once
// The widget registry's state: the id table (widget id -> widget name, which names both the
// behaviour module and its root object) and the count of registrations since the start.
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class WidgetRegistry {
 public:
  static constexpr const char* kDefaultFolder = "assets/shared/interface/";
  static constexpr double kWindowZ = 664;

  // The table of a fresh start, count 0.
  void Reset();
  // Maps the id (replacing an existing mapping).
  void Map(const std::string& id, const std::string& widget) { table_[id] = widget; }
  // The widget name of the id; none for an unknown id, "" for an id mapped to no widget.
  std::optional<std::string> Name(const std::string& id) const;
  // The z of the next registration: the given one, 664 for the window stack without one,
  // else the count including this registration. Adds 1 to the count.
  double NextZ(const std::string& id, std::optional<double> z);
  int count() const { return count_; }
  // Widget names registered since the last Reset, in registration order.
  void MarkRegistered(const std::string& widget) { registered_.push_back(widget); }
  const std::vector<std::string>& registered() const { return registered_; }

 private:
  std::map<std::string, std::string, std::less<>> table_;
  int count_ = 0;
  std::vector<std::string> registered_;
};

}  // namespace game
