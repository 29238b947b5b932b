#pragma once

class QAction;
class QPushButton;

namespace bell {

// Lets a push button show an action, as a tool button or a menu item does: the button takes the
// action's caption, image, enabled state and visibility now and at every later change, and a
// click triggers the action. The hint is left out: the bottom bar's buttons show none.
void showActionOnButton(QPushButton *button, QAction *action);

} // namespace bell
