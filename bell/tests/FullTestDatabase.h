#pragma once

#include "TestDatabase.h"

// A fresh belvane.db with every table, the ring history, holidays and AYARLAR included.
struct FullTestDatabase : TestDatabase
{
    bool open()
    {
        if (!dir.isValid() || !db.open(path())
            || !db.createMissingTables(bell::BellDatabase::Tables::All)) {
            qWarning() << "cannot prepare the test database:" << db.errorString();
            return false;
        }
        return true;
    }
};
