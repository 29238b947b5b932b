#pragma once

#include "ui/MessageDialog.h"

#include <QString>

class QWidget;

namespace travune {

// The updater's application title, also the title of its plain message boxes.
QString applicationTitle();

// The four kinds of message box; each runs modally and returns the answer.
MessageAnswer showMessage(const QString &text, QWidget *parent = nullptr);
MessageAnswer showError(const QString &text, QWidget *parent = nullptr);
MessageAnswer askYesNo(const QString &text, QWidget *parent = nullptr);
MessageAnswer askAbortRetry(const QString &text, QWidget *parent = nullptr);

} // namespace travune
