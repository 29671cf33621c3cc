#pragma once
// The input lock over scripted sequences, and the multi-part items that share one slot.
#include <stdexcept>
#include <string>

#include "game/services/service_component.hpp"

namespace game {

class InputLock : public ServiceComponent {
 public:
  explicit InputLock(CommonImpl& owner);

  // Held by this service; the dialog windows and the map read it to raise the top lock again.
  bool lock_state = false;
  // State 0 releases (interface input on, top lock off) whatever locked before (see Cmn::LockOptions).
  void Lock(int state, Cmn::LockOptions options = {});
  // Shows the taken parts inv_<name><i> and the counter inv_<name>_num<taken>.
  void GetMultyObject(const std::string& name, int count);
  // Whether get_<name>1 .. get_<name><count> are all done.
  bool CheckMultiObject(const std::string& name, int count);

 private:
  // The top lock may rise: no dialog or other window open, and the secret progress or a
  // closed map.
  bool TopLockMayRise();
};

}  // namespace game

// The lock's options as exposed functions take them: a record {room, interface} of flags.
template <> struct engine::ArgReader<game::Cmn::LockOptions> {
  static game::Cmn::LockOptions read(const Json& v) {
    if (!v.is_object()) throw std::invalid_argument("must be a record {room, interface}");
    game::Cmn::LockOptions options;
    options.room = v.value("room", false);
    options.interface = v.value("interface", false);
    return options;
  }
};
