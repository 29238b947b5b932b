#pragma once

#include "core/school/SchoolScheduleSettings.h"

#include <QDialog>

#include <memory>

namespace Ui {
class SchoolScheduleDialog;
}

namespace bell {

// "Okul Çizelgesi": the address and the public key this PC follows, when the schedule was last
// taken and the last error.
class SchoolScheduleDialog : public QDialog
{
    Q_OBJECT

public:
    SchoolScheduleDialog(const SchoolScheduleSettings &settings, const QString &school,
                         const QString &problem, QWidget *parent = nullptr);
    ~SchoolScheduleDialog() override;

    QString address() const;
    QString publicKey() const;
    // The same settings for the district's calendar: its title and what is taken from it.
    void showAsDistrict();

    // A key that is entered must be one the signature check takes.
    void accept() override;

private:
    bool keyAccepted();

    std::unique_ptr<Ui::SchoolScheduleDialog> m_ui;
};

} // namespace bell
