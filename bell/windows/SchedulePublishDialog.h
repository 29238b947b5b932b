#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class SchedulePublishDialog;
}

namespace bell {

// "Çizelgeyi Yayınla": where the signed schedule goes, the school's name, and the school's public
// key with a copy button. The secret key is never shown.
class SchedulePublishDialog : public QDialog
{
    Q_OBJECT

public:
    SchedulePublishDialog(const QString &publicKeyLine, QWidget *parent = nullptr);
    ~SchedulePublishDialog() override;

    QString filePath() const;
    QString school() const;
    // The school's own bell sounds go with the schedule, in place of each follower's own.
    bool withBellSounds() const;

    void accept() override;

private:
    std::unique_ptr<Ui::SchedulePublishDialog> m_ui;
};

} // namespace bell
