#pragma once

#include "core/schedule/ScheduleDiff.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ScheduleImportDialog;
}

namespace bell {

// "Çizelgeyi İçe Aktar": what a school schedule file will change (bells added, removed and
// kept, holidays, durations), asked before anything is written.
class ScheduleImportDialog : public QDialog
{
    Q_OBJECT

public:
    ScheduleImportDialog(const QString &filePath, const ScheduleDiff &diff,
                         QWidget *parent = nullptr);
    ~ScheduleImportDialog() override;

private:
    std::unique_ptr<Ui::ScheduleImportDialog> m_ui;
};

} // namespace bell
