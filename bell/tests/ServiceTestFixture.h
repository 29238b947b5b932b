#pragma once

// What the tests of the ring service share: a fresh database holding PARAM's row, and the
// service over it with a driven clock, a fake sound device and a fake settings panel.

#include "core/ring/BellService.h"
#include "core/schedule/TodaySchedule.h"
#include "core/store/SettingsStore.h"
#include "player/BellPlayer.h"
#include "support/bell/DrivenClock.h"
#include "support/bell/FakeDevice.h"
#include "support/bell/FakePanel.h"
#include "support/bell/TestDatabase.h"

#include <QList>
#include <QObject>

#include <memory>

class ServiceTestFixture : public QObject
{
protected:
    // From init().
    bool setUpService(bell::BellDatabase::Tables tables)
    {
        m_db = std::make_unique<testsupport::TestDatabase>(tables);
        if (!m_db->open()
            || !m_db->exec("INSERT INTO PARAM (FILE1, FILE2, FILE3, ACILISTABASLA, CALMASURESI1, "
                           "CALMASURESI2, CALMASURESI3) VALUES ('/zil/bir.wav', '/zil/iki.wav', "
                           "'/zil/uc.wav', 1, 5, 10, 3)"))
            return false;
        m_schedule = std::make_unique<bell::TodaySchedule>(m_db->db.database());
        m_store = std::make_unique<bell::SettingsStore>(m_db->db.database());
        m_device = std::make_shared<testsupport::DeviceLog>();
        m_player =
            std::make_unique<bell::BellPlayer>(std::make_unique<testsupport::FakeDevice>(m_device));
        m_panel = testsupport::FakePanel{};
        m_timer.clear();
        m_service = std::make_unique<bell::BellService>(m_clock, *m_player, m_panel,
                                                        [this](bool run) { m_timer << run; });
        m_service->attach(m_schedule.get(), m_store.get());
        return true;
    }

    // From cleanup(): the service goes before what it uses.
    void tearDownService()
    {
        m_service.reset();
        m_player.reset();
        m_store.reset();
        m_schedule.reset();
        m_db.reset();
    }

    std::unique_ptr<testsupport::TestDatabase> m_db;
    std::unique_ptr<bell::TodaySchedule> m_schedule;
    std::unique_ptr<bell::SettingsStore> m_store;
    testsupport::DrivenClock m_clock;
    std::shared_ptr<testsupport::DeviceLog> m_device;
    std::unique_ptr<bell::BellPlayer> m_player;
    testsupport::FakePanel m_panel;
    // Every switch of the ring timer, in order.
    QList<bool> m_timer;
    std::unique_ptr<bell::BellService> m_service;
};
