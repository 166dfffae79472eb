#pragma once

#include "data/database.h"

#include <QString>

namespace ui {

/// The school's name and address, copied from `school` by the main menu for every heading.
struct SchoolHeading {
    QString schoolName;
    QString subDistrict;
    QString districtName;
    QString provinceName;
    QString directorName;

    /// "โรงเรียน" + name + "  อ." + district + "  จ." + province: the heading of reports and views.
    QString text() const
    {
        return QStringLiteral("โรงเรียน") + schoolName + QStringLiteral("  อ.") + districtName + QStringLiteral("  จ.") +
               provinceName;
    }
};

/// What every window of a running program shares: its folder, its live database, the login and the heading.
/// The program owns it; windows hold a reference.
struct Session {
    QString folder;                 // the program folder, where the database files live
    data::Database* live = nullptr; // teach_tableV2.mdb
    bool isAdmin = false;
    SchoolHeading heading;

    data::Database& db() const { return *live; }
    QString pathOf(const QString& fileName) const { return folder + QLatin1Char('/') + fileName; }
};

} // namespace ui
