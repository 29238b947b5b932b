/*
 * One lambda carries the action's state to the button; clicks travel back as triggers.
 */
#include "widgets/ActionButton.h"

#include <QAction>
#include <QPushButton>

namespace bell {

void showActionOnButton(QPushButton *button, QAction *action)
{
    const auto update = [button, action] {
        button->setText(action->text());
        button->setIcon(action->icon());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    };
    update();
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    // With the button as context, the connection ends when the button is destroyed.
    QObject::connect(action, &QAction::changed, button, update);
}

} // namespace bell
