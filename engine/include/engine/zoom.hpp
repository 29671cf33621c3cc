#pragma once
// The pinch zoom of touch screens: the game allows or forbids zooming the level's view (the
// pinch-zoom request), resets it (the hidden-object zoom reset), and may give single objects
// their own pinch permissions. A pinch is a two-finger gesture: it needs multitouch on.
//
// - An object under the pinch's centre (or one of its ancestors) with its own permissions takes
//   the gesture: its zoom permission scales it (from its scale when first pinched up to
//   kMaxScale times that), its drag permission moves it by the pan. Such objects answer the
//   gesture whether or not the view may zoom.
// - Otherwise, while the view may zoom, the level layer scales about the centre between 1 and
//   kMaxScale and moves by the pan, kept so that it always covers the field.
// - A reset puts the view and every pinched object back where they were before the first
//   pinch. Forbidding the zoom keeps the view as it stands; the game resets it on its own.
#include <map>
#include <memory>
#include <string>

#include "engine/scene.hpp"

namespace engine {

class Engine;

class Zoom {
 public:
  static constexpr double kMaxScale = 3;
  static constexpr double kFieldW = 1024, kFieldH = 768;

  struct Permissions {
    bool drag = false;
    bool zoom = false;
  };

  explicit Zoom(Engine& engine);
  ~Zoom();
  Zoom(const Zoom&) = delete;
  Zoom& operator=(const Zoom&) = delete;

  bool enabled() const { return enabled_; }
  void set_enabled(bool on) { enabled_ = on; }
  // The view's scale and its top-left corner on the field.
  double scale() const { return scale_; }
  Point offset() const { return offset_; }

  // One pinch: by `factor` about `center` (field coordinates) and a pan. Answers what took it:
  // an object's name, the level layer's, or "" when nothing did (multitouch off, the view may
  // not zoom and no permitted object lies there, or a factor that is not a positive number;
  // the reason is logged).
  std::string pinch(Point center, double factor, Point pan = {0, 0});
  void reset();

  // Per-object permissions; both off removes them. A missing object is refused with the
  // missing-object warning (false).
  bool set_permissions(const std::string& object, Permissions p);
  Permissions permissions(const std::string& object) const;

  // Forgets the view and every object (the engine calls it when the game logic restarts).
  void clear();

 private:
  struct Pinched {
    Permissions perm;
    bool saved = false;  // base values taken at the first pinch
    double x = 0, y = 0, sx = 1, sy = 1;
  };
  ObjectId permitted_at(Point field) const;
  void apply_view();

  Engine& engine_;
  bool enabled_ = false;
  double scale_ = 1;
  Point offset_{0, 0};
  std::map<ObjectId, Pinched> objects_;
  // Lets the scene's removal listener outlive this object safely.
  std::shared_ptr<Zoom*> self_;
};

}  // namespace engine
