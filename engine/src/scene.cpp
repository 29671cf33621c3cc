/*
 * Keeps a tree of named objects in slots indexed by id and answers where they stand, what is drawn
 * and what a press hits. A name goes through find to an id, and the id indexes objects_; slots of
 * removed objects are used again, so an id alone does not identify an object for good. link,
 * unlink and reposition keep each child list sorted by z and then seq, an order that the drawing
 * and hit walks rely on. Changes that may alter a hit raise version_, which drops the answers kept
 * by hit. Numbers may be deferred, so walks call settle before they read an ancestor's or child's
 * numbers.
 */
#include "engine/scene.hpp"

#include <algorithm>
#include <utility>

namespace engine {

namespace {
// Views of the literals (each ends in its NUL): a look-up by name compares lengths first, without strlen.
constexpr std::string_view kKindNames[] = {"plain", "picture", "text", "timer", "frame_animation", "particles", "video", "text_input"};
// The position in this list is the Prop value and the index into Object::num; prop_from_name and
// get_all both rely on that, so the order here and in the enum must change together.
constexpr std::string_view kPropNames[] = {"x", "y", "angle", "scale_x", "scale_y", "alpha", "z", "r", "g", "b", "frame"};

// An unset rectangle becomes null, and rect_from turns null back into unset, so a value read with
// get_prop can be handed to set_prop unchanged.
Json rect_json(const std::optional<Rect>& r) {
  if (!r) return Json();
  return Json{{"x", r->x}, {"y", r->y}, {"w", r->w}, {"h", r->h}};
}
// Takes null, [x, y, w, h] or an object whose absent keys count as 0: {"w": 5} gives {0, 0, 5, 0}.
// Anything else, such as an array of three, makes value() throw, which set_prop catches and logs.
std::optional<Rect> rect_from(const Json& j) {
  if (j.is_null()) return std::nullopt;
  if (j.is_array() && j.size() == 4) return Rect{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j[3].get<double>()};
  return Rect{j.value("x", 0.0), j.value("y", 0.0), j.value("w", 0.0), j.value("h", 0.0)};
}
// Only false, zero and null are false. Strings, arrays and objects count as true even when empty,
// so the text "false" switches a flag on.
bool truthy(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) return v.get<double>() != 0;
  return !v.is_null();
}
}  // namespace

const char* kind_name(Kind k) { return kKindNames[static_cast<int>(k)].data(); }
std::optional<Kind> kind_from_name(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kKindNames)); ++i)
    if (name == kKindNames[i]) return static_cast<Kind>(i);
  return std::nullopt;
}
const char* prop_name(Prop p) { return kPropNames[static_cast<int>(p)].data(); }
std::optional<Prop> prop_from_name(std::string_view name) {
  // One candidate by the length and a letter, compared whole: set_prop and get_prop ask at every call.
  std::size_t i = kNumericProps;
  // The place of the letter in this string is its Prop index; the four NULs fill 2 to 5, which
  // belong to longer names. "z" is found at 6, and an unknown letter gives npos, which the range
  // check below rejects.
  if (name.size() == 1) i = std::string_view("xy\0\0\0\0zrgb", 10).find(name[0]);
  else if (name.size() == 5) i = name[1] == 'n' ? 2 : name[1] == 'l' ? 5 : 10;
  else if (name.size() == 7) i = name[6] == 'x' ? 3 : 4;
  // The guess above looks at one letter only, so the whole name decides: "speed" has five letters
  // and is guessed as 10, then fails against "frame".
  if (i < kNumericProps && name == kPropNames[i]) return static_cast<Prop>(i);
  return std::nullopt;
}

namespace {
bool shifts_only(const Object& o) { return o.num[static_cast<int>(Prop::Angle)] == 0 && o.num[static_cast<int>(Prop::ScaleX)] == 1 && o.num[static_cast<int>(Prop::ScaleY)] == 1; }
// Scales first, then rotates by the angle in radians, then shifts. With angle 0, scales 2 and 3
// and position (10, 20), the local point (1, 1) lands on (12, 23).
Transform local_transform(const Object& o) {
  const double rad = o.num[static_cast<int>(Prop::Angle)];
  double cs = 1, sn = 0;  // most objects are not rotated: skip the trigonometry
  if (rad != 0) {
    cs = std::cos(rad);
    sn = std::sin(rad);
  }
  const double sx = o.num[static_cast<int>(Prop::ScaleX)], sy = o.num[static_cast<int>(Prop::ScaleY)];
  return {cs * sx, sn * sx, -sn * sy, cs * sy, o.num[static_cast<int>(Prop::X)], o.num[static_cast<int>(Prop::Y)]};
}
}  // namespace

// The layers get z 1 and 2 after they are linked, and set_z sorts them, so the loading layer is
// drawn last and tried first for a hit. It starts hidden, which keeps it out of both.
Scene::Scene(Log& log) : log_(log) {
  objects_.emplace_back();  // id 0 is "none"
  alive_.push_back(false);
  root_ = create(kRoot, Kind::Plain, "");
  create(kLevelLayer, Kind::Plain, kRoot);
  set_z(create(kInterfaceLayer, Kind::Plain, kRoot), 1);
  const ObjectId loading = create(kLoadingLayer, Kind::Plain, kRoot);
  set_z(loading, 2);
  objects_[loading].visible = false;
}

ObjectId Scene::find(std::string_view name) const {
  // Callers often ask for the same name several times in a row (exists, then an operation).
  // The slot answers only while it is alive under that name, so the entry needs no upkeep.
  // Lengths first, inline: most names that differ differ in length.
  const ObjectId last = last_found_;
  if (const std::string_view n = alive(last) ? objects_[last].name : std::string_view();
      n.size() == name.size() && !n.empty() && std::memcmp(n.data(), name.data(), n.size()) == 0)
    return last;
  // An unknown name ends at an empty slot, whose id is kNoObject. A miss leaves last_found_ alone,
  // so the last good answer still serves the next call.
  const ObjectId id = names_[slot_of(name, static_cast<std::uint32_t>(NameHash{}(name)))].id;
  if (id != kNoObject) last_found_ = id;
  return id;
}

// Entries are placed again by their stored hash, while the names are compared through objects_.
// The number of slots must be a power of two, because remove_id wraps its probing with a mask of
// size - 1.
void Scene::grow_names(std::size_t slots) {
  const std::vector<NameSlot> old = std::exchange(names_, std::vector<NameSlot>(slots));
  for (const NameSlot s : old)
    if (s.id != kNoObject) names_[slot_of(objects_[s.id].name, s.hash)] = s;
}

ObjectId Scene::find_or_warn(std::string_view name, std::string_view operation) const {
  const ObjectId id = find(name);
  if (id == kNoObject) log_.missing_object(operation, name);
  return id;
}

// The id is kept with the object's seq, which take_slot renews, so a slot that has since been
// given to another object can be told apart. link renews it too. A name that is not found leaves
// seq 0.
ObjectId ObjectRef::look_up(const Scene& scene) const {
  id_ = scene.find(name_);
  const Object* o = scene.get(id_);
  seq_ = o ? o->seq : 0;
  return id_;
}

Object* Scene::at(std::string_view name, std::string_view operation) { return get(find_or_warn(name, operation)); }

// Gives the name a live slot, but sets only name, kind and seq. The properties may still be those
// of the slot's last object, so the caller must follow with reset or copy_props. An empty or taken
// name is logged and changes nothing.
ObjectId Scene::take_slot(const std::string& name, Kind kind) {
  const auto hash = static_cast<std::uint32_t>(NameHash{}(name));
  if (name.empty() || names_[slot_of(name, hash)].id != kNoObject) {
    log_.warning(name.empty() ? "create: an object needs a name" : "create: an object named '" + name + "' exists already");
    return kNoObject;
  }
  // A removed object's slot comes back for its name first, so an object made again at every
  // level start finds what it had; then any removed slot; then a new one.
  auto old = retired_.find(name);
  if (old == retired_.end()) old = retired_.begin();
  // The id is read before the entry is erased, since erasing ends the iterator. A new slot gets
  // the id just past the end: with 5 slots it is 5, and the resize below makes 6; a reused id
  // leaves the size as it is.
  const ObjectId id = old == retired_.end() ? static_cast<ObjectId>(objects_.size()) : old->second;
  if (old != retired_.end()) retired_.erase(old);
  // Growing may move the objects, so a reference or pointer into objects_ taken before this call
  // must not be used after it.
  objects_.resize(std::max<std::size_t>(objects_.size(), id + 1));
  alive_.resize(objects_.size());
  deferred_.resize(objects_.size());
  // Keeps the table at most half full, so probing always meets an empty slot and ends. With 8
  // slots the fifth name gives 10 > 8 and the table grows to 16. Growing moves entries, hence the
  // slot is computed again below.
  if (2 * ++named_ > names_.size()) grow_names(2 * names_.size());
  names_[slot_of(name, hash)] = {hash, id};
  alive_[id] = true;
  Object& o = objects_[id];
  if (o.name != name) o.name = name;
  o.kind = kind;
  o.seq = ++seq_;
  return id;
}

// A parent that is not found is logged, yet the object is still made, without a parent. Nothing is
// said about the parent when the name is already taken, as take_slot reports that failure itself.
ObjectId Scene::create(const std::string& name, Kind kind, const std::string& parent) {
  ObjectId parent_id = kNoObject;
  if (!name.empty() && !parent.empty() && !exists(name)) {
    // Looked up before the slot is taken: if an object names itself as parent, the parent is
    // simply missing. Looked up later, it would be found and linked under itself.
    parent_id = find(parent);
    if (parent_id == kNoObject) log_.missing_object("create (parent)", parent);
  }
  const ObjectId id = take_slot(name, kind);
  if (id == kNoObject) return id;
  reset(objects_[id]);
  if (parent_id != kNoObject) link(id, parent_id);
  return id;
}

namespace {
template <class T>
void assign(T& to, const T& from) {
  if (!(to == from)) to = from;
}
// Handlers that hold code cannot be compared, so one of them on either side makes the maps differ
// and the caller copies. Both maps are sorted by event, which lets them be walked in step.
bool same_handlers(const std::map<std::string, Handler>& a, const std::map<std::string, Handler>& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first != j->first || i->second.fn || j->second.fn || i->second.call != j->second.call) return false;
  return true;
}
}  // namespace

// The new object has no parent, and the prototype's parent and children are not taken over;
// restore does the linking for its own objects.
ObjectId Scene::create_from(const std::string& name, const Object& proto) {
  ++version_;  // it may come with an input rectangle
  const ObjectId id = take_slot(name, proto.kind);
  if (id == kNoObject) return id;
  // The slot may hold what an object had before: only what differs is written.
  copy_props(objects_[id], proto);
  return id;
}

// Leaves name, kind, seq and the tree links alone. The costlier members are compared before they
// are written, so a slot that already holds equal values keeps its memory.
void Scene::copy_props(Object& o, const Object& proto) {
  o.num = proto.num;
  o.visible = proto.visible;
  o.active = proto.active;
  o.input = proto.input;
  assign(o.text, proto.text);
  assign(o.text_params, proto.text_params);
  assign(o.picture, proto.picture);
  assign(o.frame_func, proto.frame_func);
  o.input_rect = proto.input_rect;
  o.crop_rect = proto.crop_rect;
  if (!same_handlers(o.handlers, proto.handlers)) o.handlers = proto.handlers;
  if (!(o.data == proto.data)) {
    // Assigning the inner map lets the one in place take the new entries, where assigning the
    // whole Json would replace it.
    if (o.data.is_object() && proto.data.is_object())
      o.data.get_ref<Json::object_t&>() = proto.data.get_ref<const Json::object_t&>();
    else
      o.data = proto.data;
  }
}

// Copies the object and its whole subtree. Ids are cleared and the parent is noted by name,
// because by the time of a restore a slot may belong to another object. An unknown name gives
// nullopt without a log entry.
std::optional<ObjectSnapshot> Scene::snapshot(std::string_view name) const {
  const Object* o = get(find(name));
  if (!o) return std::nullopt;
  ObjectSnapshot snap;
  snap.object = *o;
  snap.object.parent = kNoObject;
  snap.object.children.clear();
  if (const Object* p = get(o->parent)) snap.parent = p->name;
  for (ObjectId child : o->children)
    if (const Object* c = get(child)) snap.children.push_back(*snapshot(c->name));
  return snap;
}

// An existing object of the same kind is rewritten in place and keeps its id, along with children
// that the snapshot does not list. One of another kind is removed with its subtree and made anew.
ObjectId Scene::restore(const ObjectSnapshot& snap) {
  ++version_;
  const std::string& name = snap.object.name;
  ObjectId id = find(name);
  if (id != kNoObject && objects_[id].kind != snap.object.kind) {
    remove_id(id);
    id = kNoObject;
  }
  if (id == kNoObject) {
    id = create_from(name, snap.object);
    if (id == kNoObject) return id;
  } else {
    // Deferred numbers are brought up to date first, so the values from the snapshot are the last
    // ones written.
    settle(id);
    copy_props(objects_[id], snap.object);
  }
  // Linked again even under the same parent, so its place among the siblings follows its z.
  unlink(id);
  // With no parent in the snapshot the object stays detached; a parent that no longer exists is
  // logged and has the same result.
  if (!snap.parent.empty()) {
    const ObjectId p = find(snap.parent);
    if (p == kNoObject) log_.missing_object("restore (parent)", snap.parent);
    else attach(id, p);
  }
  // The children come after their parent, because each looks it up by name and must find it alive.
  for (const ObjectSnapshot& child : snap.children) restore(child);
  return id;
}

void Scene::reserve(std::size_t count) {
  // With 10 slots, 3 of them removed, room for 5 more needs 10 + 5 - 3 = 12. The min keeps surplus
  // removed slots from lowering the result below the present size.
  const std::size_t slots = objects_.size() + count - std::min(count, retired_.size());  // removed slots go first
  if (slots > objects_.capacity()) {
    // At least doubles, so that a series of small reservations does not move the objects each
    // time.
    const std::size_t to = std::max(slots, objects_.capacity() * 2);
    objects_.reserve(to);
    alive_.reserve(to);
  }
  // Rounded up to a power of two for the masks: 20 names and 13 more need 66 slots and get 128.
  if (2 * (named_ + count) > names_.size()) grow_names(std::bit_ceil(2 * (named_ + count)));
}

namespace {
// Whether moving the object in the tree may change a hit: a fresh one, without an input
// rectangle or children, is never hit and holds nothing that is.
bool may_be_hit(const Object& o) { return o.input_rect || !o.children.empty(); }
}  // namespace

// Expects an object without a parent and a live parent; attach and restore unlink first. The new
// seq places it last among siblings of equal z: put into z values 0, 1, 1, 2 with z 1, it goes in
// at index 3.
void Scene::link(ObjectId id, ObjectId parent) {
  Object& o = objects_[id];
  if (may_be_hit(o)) ++version_;
  o.parent = parent;
  o.seq = ++seq_;
  auto& ch = objects_[parent].children;
  // Insert after every sibling of lower or equal z: stable order within a z group.
  const double z = o.num[static_cast<int>(Prop::Z)];
  auto pos = std::upper_bound(ch.begin(), ch.end(), z, [this](double zz, ObjectId c) {
    return zz < objects_[c].num[static_cast<int>(Prop::Z)];
  });
  ch.insert(pos, id);
  objects_[parent].children_stamp = ++children_stamps_;
}

// Does nothing for a detached object. The last child is tried first, which spares clear a search
// and a shift when it empties a layer from the back.
void Scene::unlink(ObjectId id) {
  Object& o = objects_[id];
  if (o.parent == kNoObject) return;
  if (may_be_hit(o)) ++version_;
  auto& ch = objects_[o.parent].children;
  if (!ch.empty() && ch.back() == id) ch.pop_back();
  else if (auto it = std::find(ch.begin(), ch.end(), id); it != ch.end()) ch.erase(it);
  objects_[o.parent].children_stamp = ++children_stamps_;
  o.parent = kNoObject;
}

namespace {
// Children are ordered by (z, creation order).
bool before(const Object& a, double za, const Object& b) {
  const double zb = b.num[static_cast<int>(Prop::Z)];
  if (za != zb) return za < zb;
  return a.seq < b.seq;
}
}  // namespace

// Expects the object to have a parent and its new z to be written already; old_z is needed because
// the list is still sorted by it. seq stays, so a changed z puts the object among its equals by
// seq, not behind them as link does.
void Scene::reposition(ObjectId id, double old_z) {
  Object& o = objects_[id];
  auto& ch = objects_[o.parent].children;
  // Where it stands now, found by its old key (the list is sorted by it).
  auto at = std::partition_point(ch.begin(), ch.end(), [this, id, old_z, &o](ObjectId c) {
    // The object already carries its new z, so it must be recognised by id before its number is
    // compared.
    if (c == id) return false;
    const double zc = objects_[c].num[static_cast<int>(Prop::Z)];
    return zc < old_z || (zc == old_z && objects_[c].seq < o.seq);
  });
  // If the search by key misses, for instance because the list was not in order, a plain scan
  // still finds the object.
  if (at == ch.end() || *at != id) at = std::find(ch.begin(), ch.end(), id);
  if (at == ch.end()) return;
  const double z = o.num[static_cast<int>(Prop::Z)];
  auto key_less = [this, z, &o](ObjectId c) { return before(o, z, objects_[c]); };  // o goes before c
  // Take A, B, C with z 0, 0, 5 and seq 1, 2, 3. Giving A z 5 makes B fail the test, so A moves
  // back; the search stops at C, whose z is equal but whose seq is later, and the rotation gives
  // B, A, C.
  if (at + 1 != ch.end() && !key_less(*(at + 1))) {
    // Moves back: in front of the first later sibling that it precedes.
    auto to = std::partition_point(at + 1, ch.end(), [&](ObjectId c) { return !key_less(c); });
    std::rotate(at, at + 1, to);
  } else if (at != ch.begin() && key_less(*(at - 1))) {
    // The mirror case: the object goes in front of the first earlier sibling that it precedes, and
    // those from there on shift one place back.
    auto to = std::partition_point(ch.begin(), at, [&](ObjectId c) { return !key_less(c); });
    std::rotate(to, at, at + 1);
  }
  objects_[o.parent].children_stamp = ++children_stamps_;
}

// A slot's properties back to a fresh object's, keeping what was allocated.
void Scene::reset(Object& o) {
  static const Object fresh;
  o.num = fresh.num;
  o.visible = o.active = o.input = true;
  o.text.clear();
  o.text_params = Json();
  o.picture.clear();
  o.frame_func.clear();
  o.input_rect.reset();
  o.crop_rect.reset();
  o.handlers.clear();
  if (o.data.is_object()) o.data.get_ref<Json::object_t&>().clear();
  else o.data = Json::object();
}

void Scene::remove_id(ObjectId top) {
  if (may_be_hit(objects_[top])) ++version_;
  // The whole subtree goes, every child before its parent. Only the top leaves its parent's
  // list: the children of a parent that is removed as well need no unlinking.
  std::vector<ObjectId> doomed{top};
  // The list grows while it is walked, so it is indexed: an insertion may move the vector and
  // would invalidate iterators. Parents are added before their children, hence the reverse walk
  // below.
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    const auto& kids = objects_[doomed[i]].children;
    doomed.insert(doomed.end(), kids.begin(), kids.end());
  }
  for (auto it = doomed.rbegin(); it != doomed.rend(); ++it) {
    const ObjectId id = *it;
    // Listeners run while the object is still alive, named and linked, so they can look it up by
    // its id.
    for (auto& fn : removal_listeners_) fn(id);
    if (id == top) unlink(id);
    Object& o = objects_[id];
    // A name is in here at most once: making an object of that name takes the entry out before a
    // later removal can add it again.
    retired_.emplace(o.name, id);
    // Its name's slot is freed by moving back each later entry of the run whose home is not after the hole.
    const std::size_t mask = names_.size() - 1;
    std::size_t i = slot_of(o.name, static_cast<std::uint32_t>(NameHash{}(o.name)));
    // Say homes 2, 2, 3 stand in slots 2, 3, 4 and slot 2 is freed. The entry in 3 moves to 2, the
    // one in 4 to 3, and slot 4 becomes empty. If a hole stayed at 2, a look-up of the second name
    // would stop there and miss it. An entry already at its home stays.
    for (std::size_t j = (i + 1) & mask; names_[j].id != kNoObject; j = (j + 1) & mask)
      if (((j - names_[j].hash) & mask) >= ((j - i) & mask)) {
        names_[i] = names_[j];
        i = j;
      }
    names_[i].id = kNoObject;
    --named_;
    // The slot keeps its texts and data for the next object made in it; game code and the
    // tree links go now.
    o.parent = kNoObject;
    o.children.clear();
    o.children_stamp = ++children_stamps_;
    // Code may hold on to other things, so it is let go now. Handlers that are only call texts may
    // stay, as same_handlers can then spare a copy.
    if (std::any_of(o.handlers.begin(), o.handlers.end(), [](const auto& e) { return e.second.fn != nullptr; }))
      o.handlers.clear();
    alive_[id] = false;
  }
}

// The permanent layers are refused because clear indexes the level and interface layers without
// checking that they were found.
void Scene::remove(std::string_view name) {
  const ObjectId id = find_or_warn(name, "delete");
  if (id == kNoObject) return;
  if (id == root_ || name == kLevelLayer || name == kInterfaceLayer || name == kLoadingLayer)
    return log_.warning("delete: '" + std::string(name) + "' is a permanent layer");
  remove_id(id);
}

void Scene::attach(std::string_view name, std::string_view parent) {
  const ObjectId id = find(name);
  const ObjectId p = find(parent);
  if (id == kNoObject) return log_.missing_object("attach", name);
  if (p == kNoObject) return log_.missing_object("attach (parent)", parent);
  attach(id, p);
}

void Scene::attach(ObjectId id, ObjectId p) {
  if (!get(id) || !get(p)) return;
  // The walk starts at the new parent itself, so putting an object under itself is refused too. A
  // loop in the parent links would keep walks such as field_transform from ending.
  for (ObjectId a = p; a != kNoObject; a = objects_[a].parent)
    if (a == id) return log_.warning("attach: '" + objects_[id].name + "' cannot go under its own child");
  unlink(id);
  link(id, p);
}

// The object stays alive with its subtree, but no longer leads to the root, so shown and
// takes_input are false for it. It can be attached again until clear removes it.
void Scene::detach(std::string_view name) {
  const ObjectId id = find(name);
  if (id == kNoObject) return log_.missing_object("detach", name);
  unlink(id);
}

bool Scene::attached(std::string_view name) const {
  ObjectId id = find(name);
  while (id != kNoObject && id != root_) id = objects_[id].parent;
  return id == root_;
}

std::vector<std::string> Scene::children(std::string_view name) const {
  std::vector<std::string> out;
  const Object* o = get(find_or_warn(name, "children"));
  if (!o) return out;
  for (ObjectId c : o->children) out.push_back(objects_[c].name);
  return out;
}

// An unknown name and an object without a parent both give an empty string, and neither is logged.
std::string Scene::parent_of(std::string_view name) const {
  const Object* o = get(find(name));
  return o && o->parent != kNoObject ? objects_[o->parent].name : "";
}

double Scene::num(ObjectId id, Prop p) const {
  const Object* o = get(id);
  return o ? o->num[static_cast<int>(p)] : 0.0;
}

void Scene::set_num(ObjectId id, Prop p, double v) {
  Object* o = get(id);
  if (!o) return;
  // z decides the order among siblings, so it must not be written without the sorting in set_z.
  if (p == Prop::Z) return set_z(id, v);
  o->num[static_cast<int>(p)] = v;
}

void Scene::set_z(ObjectId id, double z) {
  Object* o = get(id);
  if (!o) return;
  const double old_z = o->num[static_cast<int>(Prop::Z)];
  o->num[static_cast<int>(Prop::Z)] = z;
  if (o->parent != kNoObject && old_z != z) reposition(id, old_z);
}

// Null comes back for a missing object, an unknown property and an unset rectangle alike; the
// first two are also logged.
Json Scene::get_prop(std::string_view name, std::string_view prop) const {
  const Object* o = get(find_or_warn(name, "get"));
  if (!o) return Json();
  if (auto p = prop_from_name(prop)) return o->num[static_cast<int>(*p)];
  if (prop == "visible") return o->visible;
  if (prop == "active") return o->active;
  if (prop == "input") return o->input;
  if (prop == "text") return o->text;
  if (prop == "text_params") return o->text_params;
  if (prop == "picture") return o->picture;
  if (prop == "frame_func") return o->frame_func;
  if (prop == "input_rect") return rect_json(o->input_rect);
  if (prop == "crop_rect") return rect_json(o->crop_rect);
  if (prop == "kind") return kind_name(o->kind);
  if (prop == "parent") return o->parent == kNoObject ? Json() : Json(objects_[o->parent].name);
  if (prop == "data") return o->data;
  if (prop == "handlers") {
    Json h = Json::object();
    for (const auto& [k, v] : o->handlers) h[k] = v.call.empty() ? Json("<code>") : Json(v.call);
    return h;
  }
  log_.warning("get: no property '" + std::string(prop) + "'");
  return Json();
}

// Returns false for a missing object, an unknown or fixed property, or a value of the wrong type.
// For parent, true does not mean that the object moved, since attach and detach report their
// refusals only in the log. Text takes any value: 12 is stored as "12".
bool Scene::set_prop(std::string_view name, std::string_view prop, const Json& v) {
  const ObjectId id = find_or_warn(name, "set");
  Object* o = get(id);
  if (!o) return false;
  // A value is converted before it is assigned, so when the conversion throws, the property keeps
  // what it had.
  try {
    if (auto p = prop_from_name(prop)) set_num(id, *p, v.get<double>());
    else if (prop == "visible") o->visible = truthy(v);
    else if (prop == "active") o->active = truthy(v);
    else if (prop == "input") o->input = truthy(v);
    else if (prop == "text") o->text = v.is_string() ? v.get<std::string>() : v.dump();
    else if (prop == "text_params") o->text_params = v;
    else if (prop == "picture") o->picture = v.get<std::string>();
    else if (prop == "frame_func") o->frame_func = v.get<std::string>();
    else if (prop == "input_rect") o->input_rect = rect_from(v);
    else if (prop == "crop_rect") o->crop_rect = rect_from(v);
    else if (prop == "data") o->data = v;
    else if (prop == "parent" && v.is_null()) detach(name);
    else if (prop == "parent") attach(name, v.get<std::string>());
    else {
      const bool fixed = prop == "kind" || prop == "handlers" || prop == "name";
      log_.warning(fixed ? "set: '" + std::string(prop) + "' cannot be set" : "set: no property '" + std::string(prop) + "'");
      return false;
    }
  } catch (const Json::exception& e) {
    log_.warning("set " + std::string(name) + "." + std::string(prop) + ": " + e.what());
    return false;
  }
  return true;
}

// Leaves out kind, parent, handlers and data, and text_params when null. Unset rectangles stay in
// as null, so passing the result to set_many clears them on the target as well.
std::optional<Json> Scene::get_all(std::string_view name) const {
  const Object* o = get(find(name));
  if (!o) return std::nullopt;
  Json out = Json::object();
  for (std::size_t i = 0; i < kNumericProps; ++i) out[kPropNames[i]] = o->num[i];
  out["visible"] = o->visible;
  out["active"] = o->active;
  out["input"] = o->input;
  out["text"] = o->text;
  if (!o->text_params.is_null()) out["text_params"] = o->text_params;
  out["picture"] = o->picture;
  out["frame_func"] = o->frame_func;
  out["input_rect"] = rect_json(o->input_rect);
  out["crop_rect"] = rect_json(o->crop_rect);
  return out;
}

// Takes the form {"door": {"x": 5, "z": 2}}. A property that fails is logged by set_prop and the
// rest still go through.
void Scene::set_many(const Json& objects) {
  if (!objects.is_object()) return log_.warning("set_many: expects an object of objects");
  for (const auto& [name, props] : objects.items()) {
    // Checked once here, so a missing object is logged once and not for each of its properties.
    if (!exists(name)) {
      log_.missing_object("set_many", name);
      continue;
    }
    if (!props.is_object()) continue;
    for (const auto& [prop, value] : props.items()) set_prop(name, prop, value);
  }
}

// An empty handler removes the event's entry, so handler() then returns null for it.
void Scene::set_handler(std::string_view name, const std::string& event, Handler h) {
  Object* o = at(name, "set handler");
  if (!o) return;
  if (h) o->handlers[event] = std::move(h);
  else o->handlers.erase(event);
}

// The pointer leads into the object's own map and must not be kept across a change of its handlers
// or its removal.
const Handler* Scene::handler(ObjectId id, const std::string& event) const {
  const Object* o = get(id);
  if (!o) return nullptr;
  auto it = o->handlers.find(event);
  return it == o->handlers.end() ? nullptr : &it->second;
}

// Climbs from the object, applying each parent after what is below it. A child at x 10 under a
// parent at x 100 with scale 2 has its origin at 2 * 10 + 100 = 120. For a detached object the
// climb ends at the top of its own tree.
Transform Scene::field_transform(ObjectId id) const {
  const Object* o = get(id);
  if (!o) return {};
  Transform t = local_transform(*o);
  for (ObjectId p = o->parent; p != kNoObject; p = objects_[p].parent) {
    settle(p);
    t = local_transform(objects_[p]).then(t);
  }
  return t;
}

Point Scene::field_position(std::string_view name) const {
  const ObjectId id = find_or_warn(name, "position");
  if (id == kNoObject) return {};
  return field_transform(id).apply({0, 0});
}

double Scene::field_angle(std::string_view name) const {
  const ObjectId id = find_or_warn(name, "angle");
  if (id == kNoObject) return 0;
  double a = 0;
  for (ObjectId p = id; p != kNoObject; p = objects_[p].parent) {
    settle(p);
    a += objects_[p].num[static_cast<int>(Prop::Angle)];
  }
  return a;
}

// Multiplies the scales axis by axis and takes no account of rotation: scale_x 3 under scale_x 2
// gives 6, whatever the angles.
Point Scene::field_scale(std::string_view name) const {
  const ObjectId id = find_or_warn(name, "scale");
  if (id == kNoObject) return {1, 1};
  Point s{1, 1};
  for (ObjectId p = id; p != kNoObject; p = objects_[p].parent) {
    settle(p);
    s.x *= objects_[p].num[static_cast<int>(Prop::ScaleX)];
    s.y *= objects_[p].num[static_cast<int>(Prop::ScaleY)];
  }
  return s;
}

// A transform with a scale of 0 has no inverse, and the default point comes back.
Point Scene::to_local(ObjectId id, Point field) const {
  auto inv = field_transform(id).inverse();
  return inv ? inv->apply(field) : Point{};
}

Point Scene::position_relative(std::string_view name, std::string_view other) const {
  const ObjectId b = find_or_warn(other, "position relative to");
  if (b == kNoObject) return {};
  return to_local(b, field_position(name));
}

// Uses the input rectangle, else the crop rectangle, else data.size centred on the origin: 40 by
// 20 becomes {-20, -10, 40, 20}. With none of these the result is a box of no size at the object's
// position.
Rect Scene::field_bounds(ObjectId id) const {
  const Object* o = get(id);
  if (!o) return {};
  std::optional<Rect> r = o->input_rect ? o->input_rect : o->crop_rect;
  if (!r && o->data.contains("size")) {
    const double w = o->data["size"].value("w", 0.0), h = o->data["size"].value("h", 0.0);
    r = Rect{-w / 2, -h / 2, w, h};
  }
  const Transform t = field_transform(id);
  if (!r) {
    const Point p = t.apply({0, 0});
    return {p.x, p.y, 0, 0};
  }
  // A rotated rectangle is no longer upright, so all four corners are carried over and the box
  // around them is taken. A 10 by 10 square turned by 45 degrees gives a box about 14.14 wide.
  const Point corners[4] = {t.apply({r->x, r->y}), t.apply({r->x + r->w, r->y}), t.apply({r->x, r->y + r->h}),
                            t.apply({r->x + r->w, r->y + r->h})};
  double x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Point& c : corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

// Compares the upright boxes, so rotated objects can count as meeting while their shapes are
// apart. Touching edges count: boxes spanning x 0 to 10 and 10 to 20 meet if their heights do.
bool Scene::intersects(std::string_view a, std::string_view b) const {
  const ObjectId ia = find_or_warn(a, "intersects");
  if (ia == kNoObject) return false;
  const ObjectId ib = find_or_warn(b, "intersects");
  if (ib == kNoObject) return false;
  const Rect ra = field_bounds(ia), rb = field_bounds(ib);
  return ra.x <= rb.x + rb.w && rb.x <= ra.x + ra.w && ra.y <= rb.y + rb.h && rb.y <= ra.y + ra.h;
}

bool Scene::shown(ObjectId id) const {
  for (ObjectId p = id; p != kNoObject; p = objects_[p].parent) {
    if (!objects_[p].visible) return false;
    if (p == root_) return true;
  }
  return false;
}

bool Scene::takes_input(ObjectId id) const {
  for (ObjectId p = id; p != kNoObject; p = objects_[p].parent) {
    const Object& o = objects_[p];
    if (!o.visible || !o.active || !o.input) return false;
    if (p == root_) return true;
  }
  return false;
}

// An object counts as its own descendant, as the walk starts with the id itself.
bool Scene::descends_from(ObjectId id, ObjectId ancestor) const {
  if (!alive(id) || ancestor == kNoObject) return false;
  for (ObjectId p = id; p != kNoObject; p = objects_[p].parent)
    if (p == ancestor) return true;
  return false;
}

// Visits a parent before its children and the children in list order, so a later one lies on top.
// Ancestors of the starting object are not checked. The callback must not change the tree, because
// the walk holds references into the objects and their lists.
void Scene::for_each_drawn(const std::function<void(ObjectId, int)>& fn, ObjectId from) const {
  if (from == kNoObject) from = root_;
  struct Walk {
    const Scene& s;
    const std::function<void(ObjectId, int)>& fn;
    void go(ObjectId id, int depth) {
      const Object& o = s.objects_[id];
      if (!o.visible) return;
      fn(id, depth);
      for (ObjectId c : o.children) go(c, depth + 1);
    }
  } walk{*this, fn};
  if (get(from)) walk.go(from, 0);
}

void Scene::for_each_taking_input(const std::function<void(ObjectId)>& fn, ObjectId from) const {
  if (from == kNoObject) from = root_;
  // Unlike for_each_drawn, the ancestors count here: one hidden or inactive object above the start
  // leaves nothing to visit.
  if (!alive(from) || !takes_input(from)) return;
  // A hidden, inactive or input-less object takes nothing, nor does anything under it.
  struct Walk {
    const Scene& s;
    const std::function<void(ObjectId)>& fn;
    void go(ObjectId id) {
      const Object& o = s.objects_[id];
      if (!o.visible || !o.active || !o.input) return;
      if (o.input_rect) fn(id);
      for (ObjectId c : o.children) go(c);
    }
  } walk{*this, fn};
  walk.go(from);
}

namespace {
// Whether a press may land on the object or inside it: the others are passed over unvisited.
// The checks that reject most children come first (input off, then nothing to hit).
bool may_take(const Object& o) { return o.input && (o.input_rect || !o.children.empty()) && o.visible && o.active; }
// The edges belong to the rectangle, while a negative width or height contains no point.
bool inside(const Rect& r, Point p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }
}  // namespace

// `p` is the point carried into the object's own frame, one parent at a time (most objects only
// shift it). A child without children is tested in the loop, without a walk of its own.
ObjectId Scene::hit_in(ObjectId id, Point p) const {
  const Object& o = objects_[id];
  // Back to front, so the sibling on top gets the press first; the object's own rectangle is tried
  // last, since its children lie over it.
  for (auto it = o.children.rbegin(); it != o.children.rend(); ++it) {
    const Object& c = objects_[*it];
    if (!may_take(c)) continue;
    settle(*it);
    const bool shifts = shifts_only(c);
    const auto inv = shifts ? std::nullopt : local_transform(c).inverse();
    if (!shifts && !inv) continue;  // scaled to nothing: nothing in it can be hit
    const Point q = shifts ? Point{p.x - c.num[static_cast<int>(Prop::X)], p.y - c.num[static_cast<int>(Prop::Y)]} : inv->apply(p);
    // may_take let the child through, so without children it must have a rectangle and can be
    // dereferenced. For a child at (100, 40) with the rectangle {0, 0, 40, 20}, the point (130,
    // 50) becomes (30, 10) and is inside.
    const ObjectId h = c.children.empty() ? (inside(*c.input_rect, q) ? *it : kNoObject) : hit_in(*it, q);
    if (h != kNoObject) return h;
  }
  return o.input_rect && inside(*o.input_rect, p) ? id : kNoObject;
}

ObjectId Scene::hit(Point field) const {
  // Kept answers hold only for the version they were found in; after a change none of them may be
  // returned.
  if (hits_version_ != version_) hits_kept_ = 0;
  for (std::size_t i = 0; i < hits_kept_; ++i)
    if (hits_[i].field == field) return hits_[i].hit;
  ObjectId h = kNoObject;
  // hit_in checks only the children with may_take, so the root has to be checked and settled here.
  if (may_take(objects_[root_])) {
    settle(root_);
    const auto inv = local_transform(objects_[root_]).inverse();
    if (inv) h = hit_in(root_, inv->apply(field));
  }
  // The walk brings deferred numbers up to date, which counts as a change: the answers before
  // it are dropped, and this one is of the scene as it is now.
  if (hits_version_ != version_) {
    hits_version_ = version_;
    hits_kept_ = hits_next_ = 0;
  }
  if (hits_kept_ < kKeptHits) {
    hits_[hits_kept_++] = {field, h};
  } else {  // the oldest goes
    // hits_next_ moves only once the store is full, so it begins at entry 0, the first one
    // written, and goes round from there.
    hits_[hits_next_] = {field, h};
    hits_next_ = (hits_next_ + 1) % kKeptHits;
  }
  return h;
}

// The layers themselves stay, and the loading layer is left as it is with its contents. On the
// other two, only the numbers and the three flags go back to their defaults.
void Scene::clear() {
  ++version_;
  for (const char* layer : {kLevelLayer, kInterfaceLayer}) {
    const ObjectId id = find(layer);
    while (!objects_[id].children.empty()) remove_id(objects_[id].children.back());
    objects_[id].num = Object{}.num;
    // The defaults above also overwrote z, so the interface layer gets back the 1 that the
    // constructor gave it.
    if (layer == std::string_view(kInterfaceLayer)) objects_[id].num[static_cast<int>(Prop::Z)] = 1;
    objects_[id].visible = objects_[id].active = objects_[id].input = true;
  }
  // Detached objects belong to the old level too.
  std::vector<ObjectId> detached;
  for (ObjectId id = 1; id < objects_.size(); ++id)
    if (alive_[id] && objects_[id].parent == kNoObject && id != root_) detached.push_back(id);
  // Removing one object runs the listeners, which may have removed another on the list, so each is
  // checked again before its turn.
  for (ObjectId id : detached)
    if (get(id)) remove_id(id);
}

}  // namespace engine
