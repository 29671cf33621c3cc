#pragma once
// The ruins' hidden-object scene played by clicks and drags, in the story or in a replay: the
// items, the axe onto the flask's lock, the three clicks, the gas mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/level2/ho_ruins/ho_ruins.hpp"
#include "harness/harness.hpp"

namespace ruinstest {

using game::HoRuins;

// The items no action locks, in the panel's order: finding them in turn brings the later ones
// into the panel's window.
inline const std::vector<std::string> kOpenItems = {"boot", "chapelt", "comb", "helmet", "lizard", "pot", "scarf", "toy"};
// The locked items in the order the actions free them (axe, toaster, case, raven).
inline const std::vector<std::string> kLockedItems = {"flask", "diskette", "flashlight", "feather"};

inline bool takes_input(harness::Harness& h, const std::string& o) {
  return h.engine().scene().exists(o) && h.engine().scene().takes_input(h.engine().scene().find(o));
}

// Clicks an item and lets its flight to the panel end.
inline void find(harness::Harness& h, const std::string& item, double wait = 1.5) {
  ASSERT_TRUE(takes_input(h, HoRuins::Sprite(item))) << item;
  ASSERT_TRUE(h.click(HoRuins::Sprite(item))) << item;
  h.advance(wait);
}

// The axe dragged onto its place, and its cut.
inline void use_axe(harness::Harness& h) {
  ASSERT_TRUE(takes_input(h, HoRuins::kAxe));
  ASSERT_TRUE(h.drag(HoRuins::kAxe, HoRuins::kAxePlace));
  h.advance(1.5);
}

// The action of kActions[i] (0: the axe) and its animation.
inline void act(harness::Harness& h, std::size_t i) {
  if (i == 0) return use_axe(h);
  const char* place = HoRuins::kActions[i].place;
  ASSERT_TRUE(takes_input(h, place)) << place;
  ASSERT_TRUE(h.click(place)) << place;
  h.advance(1.5);
}

// Every stage-1 find and action: the panel turns to the gas mask.
inline void play_stage1(harness::Harness& h) {
  for (const std::string& item : kOpenItems) find(h, item);
  for (std::size_t i = 0; i < HoRuins::kActions.size(); ++i) act(h, i);
  for (const std::string& item : kLockedItems) find(h, item);
  h.advance(4);  // the panel's end, the gas mask's animation and the panel change
}

inline void find_gasmask(harness::Harness& h) {
  ASSERT_TRUE(takes_input(h, HoRuins::kGasMask));
  ASSERT_TRUE(h.click(HoRuins::kGasMask));
  h.advance(2.5);
}

}  // namespace ruinstest
