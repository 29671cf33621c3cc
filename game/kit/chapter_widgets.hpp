#pragma once
// The five widgets a chapter's opening hides and gives back (the item bar, the hint, guide, menu
// and map buttons), in that order; without an interface (a test's bare chapter) nothing happens.
#include "game/widgets/interface.hpp"
#include "game/widgets/widget_ids.hpp"

namespace game {

inline void ChapterWidgets(Interface* ui, bool show, bool fade) {
  if (!ui) return;
  for (const char* w : {widget::InterfaceWidget_Inventory, widget::InterfaceWidget_BtnHint, widget::InterfaceWidget_BtnGuide,
                        widget::InterfaceWidget_BtnMenu, widget::InterfaceWidget_BtnMap}) {
    ui->WidgetSetVisible(w, show, fade);
    ui->WidgetSetInput(w, show);
  }
}

}  // namespace game
