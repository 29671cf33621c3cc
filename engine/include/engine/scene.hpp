#pragma once
// The scene tree: named objects with a parent, children in a stable order and the property
// set every subsystem uses. Names are global. Operations on a missing object are no-ops that
// log one warning; `exists` answers false.
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/log.hpp"
#include "engine/name_hash.hpp"
#include "engine/value.hpp"

namespace engine {

using ObjectId = std::uint32_t;
inline constexpr ObjectId kNoObject = 0;

enum class Kind { Plain, Picture, Text, Timer, FrameAnim, Particles, Video, TextInput };
const char* kind_name(Kind k);
std::optional<Kind> kind_from_name(std::string_view name);

// Numeric properties: these are what keyframe animations drive. Angles are in radians.
enum class Prop : std::uint8_t { X, Y, Angle, ScaleX, ScaleY, Alpha, Z, R, G, B, Frame };
inline constexpr std::size_t kNumericProps = 11;
const char* prop_name(Prop p);
std::optional<Prop> prop_from_name(std::string_view name);

// Input event names used as handler keys.
namespace on {
inline constexpr const char* Down = "down";
inline constexpr const char* Up = "up";
inline constexpr const char* Enter = "enter";
inline constexpr const char* Leave = "leave";
inline constexpr const char* DragStart = "drag_start";
inline constexpr const char* Drag = "drag";
inline constexpr const char* Drop = "drop";
// Enter pressed in a focused text-input object.
inline constexpr const char* Submit = "submit";
}  // namespace on

// What a handler is told: the event, the object it is bound to, the pointer position on the
// field and, for drops, the object that was dragged.
struct InputEvent {
  std::string kind;
  std::string object;
  Point field;
  std::string dragged;
};

// A handler is either a call written as text (from a layout) or game code.
struct Handler {
  std::string call;
  std::function<void(const InputEvent&)> fn;
  explicit operator bool() const { return !call.empty() || fn != nullptr; }
};

struct Object {  // what a hit test reads first: what rejects a child, then the numbers
  std::optional<Rect> input_rect;
  bool visible = true;
  bool active = true;
  bool input = true;  // only objects with an input rectangle are ever hit
  ObjectId parent = kNoObject;
  std::vector<ObjectId> children;  // sorted by z, stable for equal z
  std::array<double, kNumericProps> num{0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 0};
  std::string name;
  Kind kind = Kind::Plain;
  std::string text;
  Json text_params;
  std::string picture;
  std::string frame_func;
  std::optional<Rect> crop_rect;
  std::map<std::string, Handler> handlers;
  // Layout data the services read: "frames" {func: seconds}, "video_length" seconds, "size" {w,h}.
  Json data = Json::object();
  std::uint64_t seq = 0;  // creation order, breaks z ties
  // Stamped anew whenever the list of children changes (a child added, removed or moved among
  // its siblings); never comes back, so a walk over the children may be kept while it holds.
  std::uint64_t children_stamp = 0;
};

// A 2D affine transform: field = A * local + t.
struct Transform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Transform then(const Transform& in) const {  // this ∘ in
    return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d, b * in.c + d * in.d,
            a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  std::optional<Transform> inverse() const {
    const double det = a * d - b * c;
    if (std::abs(det) < 1e-12) return std::nullopt;
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return Transform{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// A whole object as it stands: its name, kind, properties, handlers and layout data, the name of
// its parent and its children, each a snapshot too, in their order. Scene::restore rebuilds it.
struct ObjectSnapshot {
  Object object;       // its tree links (parent, children) are left empty
  std::string parent;  // "" for a detached object
  std::vector<ObjectSnapshot> children;
};

class Scene;

// A fixed name whose object is looked up once and kept while that same object stays where it
// is: an object's `seq` is stamped anew whenever it is created or moved and never comes back,
// so a kept id with its stamp answers without hashing the name. For names used many times a
// second (a timer restarted every few steps, a video re-framed).
class ObjectRef {
 public:
  explicit ObjectRef(std::string name) : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  // The object of that name now; kNoObject when there is none.
  inline ObjectId id(const Scene& scene) const;

 private:
  ObjectId look_up(const Scene& scene) const;

  std::string name_;
  mutable ObjectId id_ = kNoObject;
  mutable std::uint64_t seq_ = 0;
};

class Scene {
 public:
  explicit Scene(Log& log);

  // The permanent roots: "root" holds "level" (the level's visible layer) and "interface"
  // (the widget layer). They survive `clear`.
  static constexpr const char* kRoot = "root";
  static constexpr const char* kLevelLayer = "level";
  static constexpr const char* kInterfaceLayer = "interface";
  // The engine's loading screen, above both and hidden unless the engine shows it. It keeps
  // its content through `clear`: the loading screen lives across restarts of the game logic.
  static constexpr const char* kLoadingLayer = "loading";

  // Creates an object under `parent` (empty = detached). A taken name is refused with a
  // warning and answers kNoObject.
  ObjectId create(const std::string& name, Kind kind = Kind::Plain, const std::string& parent = kLevelLayer);
  // Creates a detached object with the properties of `proto` (its kind, numbers, flags, texts,
  // rectangles, handlers and data; not its name, parent or children).
  ObjectId create_from(const std::string& name, const Object& proto);
  // Makes room for `count` more objects, so that creating them does not grow the storage.
  void reserve(std::size_t count);
  bool exists(std::string_view name) const { return find(name) != kNoObject; }
  ObjectId find(std::string_view name) const;
  // As find; a missing object is warned about as the operation's.
  ObjectId find_or_warn(std::string_view name, std::string_view operation) const;
  // Deletes the object and its subtree.
  void remove(std::string_view name);
  // Moves the object under a new parent (at the end of its z group); detached objects persist.
  void attach(std::string_view name, std::string_view parent);
  void attach(ObjectId id, ObjectId parent);  // the same by ids; nothing for a dead id
  void detach(std::string_view name);
  bool attached(std::string_view name) const;  // reaches the root through its parents
  std::vector<std::string> children(std::string_view name) const;
  std::string parent_of(std::string_view name) const;

  // Direct access for services that hold ids. Null for a missing or dead id. The writable
  // access counts as a change (see `version`): a pointer it gives is not to be written through
  // after the scene was read again.
  Object* get(ObjectId id) {
    if (!alive(id)) return nullptr;
    settle(id);
    ++version_;
    return &objects_[id];
  }
  const Object* get(ObjectId id) const {
    if (!alive(id)) return nullptr;
    settle(id);
    return &objects_[id];
  }
  // Access by name; logs the missing-object warning and answers null when absent.
  Object* at(std::string_view name, std::string_view operation);

  // Properties by name, as JSON: x y angle scale_x scale_y alpha z r g b frame visible active
  // input text text_params picture frame_func input_rect crop_rect kind parent.
  Json get_prop(std::string_view name, std::string_view prop) const;
  bool set_prop(std::string_view name, std::string_view prop, const Json& value);
  // Every property but the name (for copying onto another object and for snapshots).
  std::optional<Json> get_all(std::string_view name) const;
  // The object with its whole subtree; none for a missing object.
  std::optional<ObjectSnapshot> snapshot(std::string_view name) const;
  // Puts the snapshot back: an object of that name and kind that exists gets the snapshot's
  // properties, handlers and data in place (one of another kind is made again), a missing one is
  // created; either way it goes under the snapshot's parent (detached when that is gone, with a
  // warning) and each child is restored under it in turn. Children the object gained since are
  // kept. Answers the object's id.
  ObjectId restore(const ObjectSnapshot& snap);
  // Sets several properties of several objects: {"obj": {"x": 1, ...}, ...}.
  void set_many(const Json& objects);

  double num(ObjectId id, Prop p) const;
  // Unchecked access for services that drop their ids when an object is removed; the one access
  // that does not bring the object's numbers up to date first (see `set_settler`).
  double& num_ref(ObjectId id, Prop p) {
    if (places(p)) ++version_;
    return objects_[id].num[static_cast<std::size_t>(p)];
  }
  // The numbers that place an object on the field (its position, turn, scale and depth), which
  // the hit test reads; the others (alpha, colours, frame) it does not.
  static constexpr bool places(Prop p) { return p <= Prop::Z && p != Prop::Alpha; }
  // Numbers that a service advances only when they are looked at: an object marked `deferred`
  // has `settler` called with its id before anything reads or writes it through the scene.
  void set_settler(std::function<void(ObjectId)> settler) { settler_ = std::move(settler); }
  void set_deferred(ObjectId id, bool on) {
    if (id >= deferred_.size()) deferred_.resize(id + 1, 0);
    deferred_[id] = on;
  }
  void set_num(ObjectId id, Prop p, double v);
  void set_z(ObjectId id, double z);  // moves the object to its place among its siblings

  void set_handler(std::string_view name, const std::string& event, Handler h);
  const Handler* handler(ObjectId id, const std::string& event) const;

  // Field transforms through the parent chain.
  Transform field_transform(ObjectId id) const;
  Point field_position(std::string_view name) const;
  double field_angle(std::string_view name) const;
  Point field_scale(std::string_view name) const;
  // Position of `name` in the local frame of `other`.
  Point position_relative(std::string_view name, std::string_view other) const;
  Point to_local(ObjectId id, Point field) const;
  // Field-space bounding box of the object's input rectangle (or crop rectangle, or a point).
  Rect field_bounds(ObjectId id) const;
  bool intersects(std::string_view a, std::string_view b) const;

  // Effective visibility/activity: the object and all its ancestors, and attached to the root.
  bool shown(ObjectId id) const;
  bool takes_input(ObjectId id) const;  // shown, active and input along the whole chain
  // True when `ancestor` is the object itself or lies on its parent chain.
  bool descends_from(ObjectId id, ObjectId ancestor) const;
  // The children list's stamp of a live object (0 for a dead id): equal stamps, equal lists.
  std::uint64_t children_stamp(ObjectId id) const { return alive(id) ? objects_[id].children_stamp : 0; }

  // A number that changes whenever what the hit test reads may have: every writable access to
  // an object (a non-const `get`, `at`, every setter), a placing number written through
  // `num_ref`, an object that may take input (it has an input rectangle or children) linked,
  // unlinked or removed, a restore, a clear, and `touch`. A fresh object (no rectangle, no
  // children) placed or a fade's alpha written changes no hit. Equal versions, equal hits, so
  // an answer may be kept while the version holds.
  std::uint64_t version() const { return version_; }
  // Counts as a change: for placing numbers that move on without being written yet (deferred ones).
  void touch() { ++version_; }

  // Objects in drawing order (back to front) under an object (default the root).
  void for_each_drawn(const std::function<void(ObjectId, int depth)>& fn, ObjectId from = kNoObject) const;
  // Every object under `from` (the root by default; `from` included) that a press may reach:
  // it has an input rectangle and takes input (see takes_input), in drawing order. Nothing when
  // `from` does not take input.
  void for_each_taking_input(const std::function<void(ObjectId)>& fn, ObjectId from = kNoObject) const;
  // The top-most object whose input rectangle holds the field point and that takes input. The
  // last few answers are kept while the scene's version holds (a press and its release, the
  // test bot's checks at one moment ask at the same points).
  ObjectId hit(Point field) const;

  // Removes everything but the roots and the loading layer's content.
  void clear();
  std::size_t size() const { return named_; }

  // Called with the id just before an object is deleted (services drop their state).
  void on_remove(std::function<void(ObjectId)> fn) { removal_listeners_.push_back(std::move(fn)); }

  Log& log() { return log_; }

 private:
  friend class ObjectRef;  // its check reads the slots without settling
  void unlink(ObjectId id);
  void link(ObjectId id, ObjectId parent);
  // Moves a child whose z changed from old_z to its place among its siblings.
  void reposition(ObjectId id, double old_z);
  void remove_id(ObjectId id);
  static void reset(Object& o);
  // Writes what `proto` holds but its name, tree links and creation order onto `o`.
  static void copy_props(Object& o, const Object& proto);
  // A slot for a new object of that name (kNoObject with a warning when the name is empty or
  // taken), alive, named, with its kind and creation order; its other fields are as they were.
  ObjectId take_slot(const std::string& name, Kind kind);
  ObjectId hit_in(ObjectId id, Point p) const;
  void settle(ObjectId id) const {
    if (deferred_[id]) settler_(id);
  }

  Log& log_;
  std::vector<Object> objects_;  // index 0 unused
  std::vector<char> alive_;  // not bits: read at every access
  bool alive(ObjectId id) const { return id < alive_.size() && alive_[id]; }  // slot 0 never is
  // The name index, open addressing: a slot holds an object's id and its name's hash, and the
  // key is the object's own name, so a look-up reads one slot and compares one name. A power of
  // two in size, at most half full; kNoObject marks a free slot.
  struct NameSlot { std::uint32_t hash; ObjectId id; };
  std::vector<NameSlot> names_ = std::vector<NameSlot>(64);
  std::size_t named_ = 0;  // slots in use
  std::size_t slot_of(std::string_view name, std::uint32_t hash) const {  // or the free slot for it
    for (std::size_t i = hash & (names_.size() - 1);; i = (i + 1) & (names_.size() - 1))
      if (const NameSlot s = names_[i]; s.id == kNoObject || (s.hash == hash && objects_[s.id].name == name)) return i;
  }
  void grow_names(std::size_t slots);
  std::unordered_map<std::string, ObjectId, NameHash, std::equal_to<>> retired_;  // removed slots by last name, reused first
  mutable ObjectId last_found_ = kNoObject;  // the object `find` answered last
  std::uint64_t seq_ = 0;
  std::uint64_t children_stamps_ = 0;  // the last children_stamp given
  std::uint64_t version_ = 0;
  // The hit test's last answers, all of the scene at `hits_version_`.
  struct KeptHit {
    Point field;
    ObjectId hit;
  };
  static constexpr std::size_t kKeptHits = 8;
  mutable std::array<KeptHit, kKeptHits> hits_{};
  mutable std::size_t hits_kept_ = 0, hits_next_ = 0;
  mutable std::uint64_t hits_version_ = 0;
  ObjectId root_ = kNoObject;
  std::vector<std::function<void(ObjectId)>> removal_listeners_;
  std::vector<std::uint8_t> deferred_;  // by ObjectId, as long as objects_: settling needs no bound check
  std::function<void(ObjectId)> settler_;
};

inline ObjectId ObjectRef::id(const Scene& scene) const {
  if (scene.alive(id_) && scene.objects_[id_].seq == seq_) return id_;  // naming needs no settling
  return look_up(scene);
}

}  // namespace engine
