#pragma once

// What the window tests share: TForm1 runs in a fresh working folder of its own, as the program
// runs in its data folder, on a driven clock and a fake sound device, with its message boxes
// answered by their default buttons.

#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/widgets/ModalBoxDriver.h"
#include "windows/AnaForm.h"

#include <QDateTime>
#include <QDir>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class WindowTestFixture : public QObject
{
protected:
    // From init(): enters a fresh folder and makes the doubles, the clock showing now.
    bool enterFreshFolder(const QDateTime &now)
    {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid())
            return false;
        m_previousDir = QDir::currentPath();
        if (!QDir::setCurrent(m_dir->path()))
            return false;
        m_clock = std::make_shared<testsupport::DrivenClock>();
        m_clock->set(now);
        m_device = std::make_shared<testsupport::DeviceLog>();
        m_boxes = std::make_unique<testsupport::ModalBoxDriver>(
            testsupport::ModalBoxDriver::Boxes::MessageBoxesByDefaultButton);
        return true;
    }

    // From cleanup().
    void leaveFolder()
    {
        m_boxes.reset();
        QDir::setCurrent(m_previousDir);
        m_dir.reset();
    }

    // A window on the doubles, shown.
    std::unique_ptr<TForm1> makeForm()
    {
        auto form = std::make_unique<TForm1>(
            TForm1::Services{m_clock, std::make_unique<testsupport::FakeDevice>(m_device)});
        form->show();
        return form;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_previousDir;
    std::shared_ptr<testsupport::DrivenClock> m_clock;
    std::shared_ptr<testsupport::DeviceLog> m_device;
    std::unique_ptr<testsupport::ModalBoxDriver> m_boxes;
};
