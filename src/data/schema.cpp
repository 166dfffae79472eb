/*
 * Builds the SQL that creates a new live database and a new password file, as lists of statements
 * to run one by one in list order. The functions only return text; they execute nothing. The
 * timetable cell columns come from a single generator, so the three report tables, the day views
 * and the code that reads and writes them agree on names and order.
 */
#include "data/schema.h"

namespace data {

namespace {

// Indexed by day - 1. No prefix is the start of another, so a column name belongs to one day only.
const char* const dayPrefixes[] = {"m", "TU", "W", "TH", "F"};

// Keys collate nocase and refuse an empty text, so a duplicate and an empty key are told apart.
QString key(const char* name, int width)
{
    // SQLite names the failed check in its error, which is what keeps `required` and `width`
    // apart. length() counts characters, not bytes, so a Thai key of ten letters fits a width of
    // 10. Nocase folds ASCII letters only: "a1" and "A1" are the same key, Thai text is compared
    // as it stands.
    return QStringLiteral("\"%1\" text not null collate nocase primary key constraint required check(\"%1\" <> '')"
                          " constraint width check(length(\"%1\") <= %2)")
        .arg(QString::fromUtf8(name))
        .arg(width);
}

} // namespace

QString reportCellColumn(int day, int period, int line)
{
    const QString suffix = line == 1 ? QString() : QString::number(line);
    return QLatin1String(dayPrefixes[day - 1]) + QString::number(period) + suffix;
}

QStringList reportCellColumns()
{
    // A lesson in period 10 keeps its teacher and room like any other, so that period has three lines too.
    QStringList columns;
    // Day, then period, then line is also the order in which writeReportTable and readReportTable
    // walk a week. Another nesting here would put the texts into the wrong cells without an error.
    for (int day = 1; day <= 5; ++day)
        for (int period = 1; period <= 10; ++period)
            for (int line = 1; line <= 3; ++line)
                columns << reportCellColumn(day, period, line);
    return columns;
}

QStringList liveSchema()
{
    // Each cell brings its own leading comma, so the list can follow the key columns of the report
    // tables directly.
    QString cells;
    for (const QString& column : reportCellColumns())
        cells += QStringLiteral(", \"%1\" text").arg(column);

    // Makes the view of one day: learning area, teacher name and that day's 30 cells, picked from
    // all columns by prefix.
    const auto dayQuery = [](const char* name, const char* prefix) {
        QString columns = QStringLiteral("sara, ntea");
        // The digit test refuses a column whose prefix merely begins with this one. It runs only
        // after startsWith has matched, and a period number always follows the prefix, so the
        // index is in range.
        for (const QString& column : reportCellColumns())
            if (column.startsWith(QLatin1String(prefix)) && column.at(qsizetype(qstrlen(prefix))).isDigit())
                columns += QStringLiteral(", \"%1\"").arg(column);
        // The view carries the row order itself; readTeacherDay selects from it without an order
        // of its own.
        return QStringLiteral("create view \"%1\" as select %2 from ttea order by rowid")
            .arg(QString::fromUtf8(name), columns);
    };

    // Order matters: an insert or an index must follow the table it works on. The settings rows
    // have to be inserted here because writeSchool, writePeriodTimes and writeAcademicYear only
    // update, and would change nothing in an empty table. The index on `kabforuse` allows one row
    // per subject and class entry, letter case aside, but only where ac = 0, so activities may
    // repeat. `teachclass` uses a left join, so an assignment with an unknown subject still shows,
    // with 0 periods.
    return {
        // Settings: one row each.
        QStringLiteral("create table school (school text, tam text, am text, pro text, tel text, boss text,"
                       " code integer default 8)"),
        QStringLiteral("insert into school values ('000', '000', '000', '000', '000', '000', 8)"),
        QStringLiteral("create table tim (k1 text, k2 text, k3 text, k4 text, k5 text, k6 text, k7 text, k8 text,"
                       " k9 text, k10 text)"),
        QStringLiteral("insert into tim values ('8.30', '9.20', '10.10', '11.00', '11.50', '12.40', '13.30',"
                       " '14.20', '15.10', '16.00')"),
        QStringLiteral("create table year (year integer default 0, term integer default 0)"),
        QStringLiteral("insert into year values (0, 0)"),

        // Master data.
        QStringLiteral("create table subject (%1, name_sub text check(length(name_sub) <= 50), unit real,"
                       " hweek integer, help integer, stype integer)")
            .arg(key("idsubject", 10)),
        QStringLiteral("create table lab (%1, namelab text check(length(namelab) <= 30),"
                       " locate text check(length(locate) <= 30), comment text check(length(comment) <= 50),"
                       " Type text)")
            .arg(key("idLAB", 10)),
        QStringLiteral("create table teacher (%1, nametea text check(length(nametea) <= 50), groupp text,"
                       " Level text, pos text, maxh integer default 0)")
            .arg(key("idtea", 10)),
        QStringLiteral("create table \"Group\" (%1, group_name text check(length(group_name) <= 50))")
            .arg(key("group", 5)),
        QStringLiteral("create table section (%1, section text check(length(section) <= 50))").arg(key("sect", 5)),
        QStringLiteral("create table class (%1, \"แผนก\" text, \"ห้องเรียน\" text, \"อาจารย์ที่ปรึกษา\" text)")
            .arg(key("ชั้น", classKeyWidth)),

        // Assignments and activities.
        QStringLiteral("create table kabforuse (tea text collate nocase, hong text collate nocase,"
                       " sub text collate nocase, lab text collate nocase, kab integer default 0,"
                       " kabin integer default 0, ac integer default 0)"),
        QStringLiteral("create unique index kabforuse_subject on kabforuse (sub, hong) where ac = 0"),
        QStringLiteral("create table \"Union\" (%1, \"ชั้น\" text, \"วัน\" text, \"คาบ\" text,"
                       " \"จำนวนคาบ\" integer default 0)")
            .arg(key("กิจกรรม", 50)),
        QStringLiteral("create table subunion (idtea text collate nocase, idunion text collate nocase,"
                       " idLAB text collate nocase)"),
        QStringLiteral("create view Qunion as select s.idtea as idtea, t.nametea as nametea, s.idunion as idunion,"
                       " s.idLAB as idlab, u.\"ชั้น\" as \"ชั้น\", u.\"จำนวนคาบ\" as \"จำนวนคาบ\","
                       " s.idunion as idsub from subunion s join teacher t on t.idtea = s.idtea"
                       " join \"Union\" u on u.\"กิจกรรม\" = s.idunion order by s.rowid"),
        QStringLiteral("create view teachclass as select k.tea as \"รหัสอาจารย์\", k.sub as \"รหัสวิชา\","
                       " k.hong as \"ห้องเรียน\", k.lab as \"จองห้อง\", k.ac as \"กิจกรรม\","
                       " case when k.ac = 1 then 0 else coalesce(s.hweek, 0) end as \"จำนวนคาบ\""
                       " from kabforuse k left join subject s on s.idsubject = k.sub"
                       " order by k.rowid"),

        // The saved timetable.
        QStringLiteral("create table tableroom (hong text, teacher text, Sub text, lab text, day integer,"
                       " kab integer)"),
        QStringLiteral("create table tableteacher (hong text, teacher text, Sub text, lab text, day integer,"
                       " kab integer)"),
        QStringLiteral("create table tablelab (hong text, teacher text, Sub text, lab text, day integer,"
                       " kab integer)"),

        // Report tables of the timetable views, and the day queries over the teacher one.
        QStringLiteral("create table troom (hong text%1)").arg(cells),
        QStringLiteral("create table ttea (tea text, ntea text, sara text%1)").arg(cells),
        QStringLiteral("create table tlab (lab text%1)").arg(cells),
        dayQuery("แบบสอบถาม3", "m"),
        dayQuery("tues", "TU"),
        dayQuery("wed", "W"),
        dayQuery("thur", "TH"),
        dayQuery("fri", "F"),

        // Report tables of the period counts.
        QStringLiteral("create table repotrteachclass (tea text, ntea text, sub text, nsub text, hong text,"
                       " kab integer)"),
        QStringLiteral("create table reportkabclass (Class text, sub text, nsub text, ntea text, kab integer)"),
        QStringLiteral("create table reporttea (tea text, nametea text, \"group\" text, kab integer)"),
        QStringLiteral("create table reportclass (Class text, kab integer)"),

        // Work tables of the automatic stages.
        QStringLiteral("create table hoho (hong text, tea text, Sub text, lab text, kab integer, tid integer)"),
        QStringLiteral("create table aa (hong text, tea text, Sub text, lab text, kab integer, tid integer)"),
        QStringLiteral("create table bb (hong text, tea text, Sub text, lab text, kab integer, tid integer)"),
    };
}

QStringList passwordSchema()
{
    // Unlike the settings tables this one gets no row: readStoredPassword reports an empty table
    // as nothing, and writeStoredPassword adds the row itself.
    return {QStringLiteral("create table user (user text, password text)")};
}

} // namespace data
