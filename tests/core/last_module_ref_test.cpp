// The cast kept for the last name asked answers what that name holds now: another name, a
// reload, a retire or a clear of the registry makes it look again, so it never hands out a
// replaced instance or one of another name.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/log.hpp"
#include "engine/module.hpp"
#include "game/core/runtime.hpp"

namespace last_module_ref_test {
namespace {

// A side base, as a scene module's panel fields are.
class Fields {
 public:
  virtual ~Fields() = default;
};

class SceneModule : public engine::Module, public Fields {
 public:
  explicit SceneModule(std::string name) : Module(std::move(name)) {}
};

class PlainModule : public engine::Module {
 public:
  explicit PlainModule(std::string name) : Module(std::move(name)) {}
};

TEST(LastModuleRef, FollowsTheNameLoadsRetiresAndClears) {
  engine::Log log;
  engine::ModuleRegistry modules(log);
  modules.add_factory("test/a", [] { return std::make_unique<SceneModule>("ho_a"); });
  modules.add_factory("test/b", [] { return std::make_unique<SceneModule>("ho_b"); });
  modules.add_factory("test/plain_a", [] { return std::make_unique<PlainModule>("ho_a"); });
  game::LastModuleRef<Fields> ref;

  EXPECT_EQ(ref.get(modules, "ho_a"), nullptr);
  auto* a = dynamic_cast<Fields*>(modules.load("test/a"));
  auto* b = dynamic_cast<Fields*>(modules.load("test/b"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(ref.get(modules, "ho_a"), a);
  EXPECT_EQ(ref.get(modules, "ho_b"), b) << "another name is looked up";
  EXPECT_EQ(ref.get(modules, "ho_a"), a);
  auto* again = dynamic_cast<Fields*>(modules.load("test/a"));  // replaces the first
  EXPECT_EQ(ref.get(modules, "ho_a"), again);
  modules.load("test/plain_a");  // the name now holds a module without the side base
  EXPECT_EQ(ref.get(modules, "ho_a"), nullptr);
  modules.load("test/a");
  ASSERT_NE(ref.get(modules, "ho_a"), nullptr);
  EXPECT_TRUE(modules.retire("ho_a"));
  EXPECT_EQ(ref.get(modules, "ho_a"), nullptr);
  modules.load("test/b");
  ASSERT_NE(ref.get(modules, "ho_b"), nullptr);
  modules.clear();
  EXPECT_EQ(ref.get(modules, "ho_b"), nullptr);
}

}  // namespace
}  // namespace last_module_ref_test
