// A kept module answers the instance that has the name now: a reload, a retire or a clear of
// the registry makes it look again, so it never hands out a replaced instance.
#include <gtest/gtest.h>

#include <memory>

#include "engine/log.hpp"
#include "engine/module.hpp"

namespace module_ref_test {
namespace {

class Counter : public engine::Module {
 public:
  Counter() : Module("counter") {}
};

class Other : public engine::Module {
 public:
  Other() : Module("counter") {}  // the same name, another type
};

TEST(ModuleRef, FollowsLoadsRetiresAndClears) {
  engine::Log log;
  engine::ModuleRegistry modules(log);
  modules.add_factory("test/counter", [] { return std::make_unique<Counter>(); });
  modules.add_factory("test/other", [] { return std::make_unique<Other>(); });
  const engine::ModuleRef<Counter> ref("counter");

  EXPECT_EQ(ref.get(modules), nullptr);
  auto* first = static_cast<Counter*>(modules.load("test/counter"));
  EXPECT_EQ(ref.get(modules), first);
  auto* second = static_cast<Counter*>(modules.load("test/counter"));  // replaces the first
  EXPECT_EQ(ref.get(modules), second);
  modules.load("test/other");  // the name now answers a module of another type
  EXPECT_EQ(ref.get(modules), nullptr);
  modules.load("test/counter");
  ASSERT_NE(ref.get(modules), nullptr);
  EXPECT_TRUE(modules.retire("counter"));
  EXPECT_EQ(ref.get(modules), nullptr);
  modules.load("test/counter");
  modules.clear();
  EXPECT_EQ(ref.get(modules), nullptr);
}

}  // namespace
}  // namespace module_ref_test
