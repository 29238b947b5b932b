#pragma once

#include "core/music/MusicSettings.h"
#include "core/music/MusicTimeline.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

namespace Ui {
class MusicSettingsDialog;
}

namespace bell {

// "Teneffüs Müziği": the break music's folder, its volume (never above the bells'), the bell
// that starts a break, when the music starts and stops, and where it would play today.
class MusicSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    // Today's windows under settings being edited; false with the reason to show.
    using TodayWindows =
        std::function<bool(const MusicSettings &, QList<MusicWindow> &, QString &error)>;

    MusicSettingsDialog(const MusicSettings &settings, int bellVolume, TodayWindows today,
                        QWidget *parent = nullptr);
    ~MusicSettingsDialog() override;

    MusicSettings settings() const;

private:
    void showVolume(int percent);
    void browse();
    void showToday();

    std::unique_ptr<Ui::MusicSettingsDialog> m_ui;
    TodayWindows m_today;
};

} // namespace bell
