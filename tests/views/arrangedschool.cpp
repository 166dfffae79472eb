/*
 * Makes up a school with a filled timetable, without any randomness, so the same arguments give
 * the same data. The constructor first fills teachers, classes and rooms, then the timetable,
 * which is held three times: by class, by teacher and by room. Regular lessons go into these lists
 * through one lambda, while special cells such as lunch, the split class and the free text are
 * added only to the lists they concern. writeTo stores everything in a database within one
 * transaction.
 */
#include "arrangedschool.h"

#include "data/markers.h"
#include "data/settings.h"

#include <algorithm>

namespace testing_support {

namespace {

const QString areas[] = {QStringLiteral("ภาษาไทย"),         QStringLiteral("คณิตศาสตร์"),
                         QStringLiteral("วิทยาศาสตร์"),       QStringLiteral("สังคมศึกษา ศาสนาและวัฒนธรรม"),
                         QStringLiteral("สุขศึกษาและพลศึกษา"), QStringLiteral("ศิลปะ"),
                         QStringLiteral("การงานอาชีพ"),      QStringLiteral("ภาษาต่างประเทศ")};
const QString areaLetters = QStringLiteral("ทควสพศงอ");
const QString givenNames[] = {QStringLiteral("นางสาวจันทร์เพ็ญ"), QStringLiteral("นายสุรศักดิ์"), QStringLiteral("นางพิมพ์ใจ"),
                              QStringLiteral("นายประเสริฐศักดิ์"), QStringLiteral("นางสาวกาญจนาภรณ์")};
const QString familyNames[] = {QStringLiteral("ศรีสวัสดิ์วงศ์ใหญ่"), QStringLiteral("บุญเจริญรุ่งเรือง"),
                               QStringLiteral("ทองประเสริฐ"),   QStringLiteral("แก้วมณีวงศ์"),
                               QStringLiteral("สุขเจริญ"),       QStringLiteral("จันทร์งาม")};

// The letter has the same index as the teacher's learning area, teacher % 8: teacher 0 gets ท21001
// and teacher 9 gets ค21010.
QString subjectOf(int teacher)
{
    return areaLetters.at(teacher % 8) + QStringLiteral("2%1").arg(1001 + teacher);
}

} // namespace

ArrangedSchool::ArrangedSchool(int classCount, int periods) : periodsPerDay(periods)
{
    // Four teachers more than classes leave at least four free in a slot of the regular pattern;
    // the split lesson takes two of them.
    const int teacherCount = classCount + 4;
    // Given and family names cycle by 5 and by 6, so a full name comes back after 30 teachers. The
    // id is what tells teachers apart.
    for (int t = 0; t < teacherCount; ++t)
        teachers.push_back({QStringLiteral("%1").arg(t + 1, 3, 10, QLatin1Char('0')),
                            givenNames[t % 5] + QLatin1Char(' ') + familyNames[t % 6],
                            areas[t % 8],
                            {},
                            {},
                            0});
    for (int c = 0; c < classCount; ++c) {
        // c = 0 gives 1/01, c = 5 gives 6/01 and c = 7 gives 2/02.
        const QString key = QStringLiteral("%1/%2").arg(c % 6 + 1).arg(c / 6 + 1, 2, 10, QLatin1Char('0'));
        // Classes 3, 10, 17 and so on have no home room, and nothing is added to rooms for them.
        const bool homeless = c % 7 == 3;
        const QString home = homeless ? data::marker::none : QStringLiteral("R%1").arg(c + 1, 3, 10, QLatin1Char('0'));
        classes.push_back({key, QStringLiteral("ทั่วไป"), home, teachers[std::size_t(c)].name});
        if (!homeless)
            rooms.push_back(
                {home, QStringLiteral("ห้องเรียน ") + key, QStringLiteral("อาคาร 1"), {}, QStringLiteral("2")});
    }
    // Has to cover the highest SCI number used below, (c + slot) / 6. With 12 classes and 8
    // periods it gives 57 / 6 + 1 = 10 rooms, SCI000 to SCI009; the largest sum there is 11 + 39 =
    // 50, which needs no more than SCI008.
    const int specialRooms = (classCount + 5 * periods + 5) / 6 + 1;
    for (int r = 0; r < specialRooms; ++r)
        rooms.push_back({QStringLiteral("SCI%1").arg(r, 3, 10, QLatin1Char('0')),
                         QStringLiteral("ห้องปฏิบัติการวิทยาศาสตร์ %1").arg(r),
                         QStringLiteral("อาคาร 5"),
                         {},
                         QStringLiteral("1")});
    rooms.push_back({QStringLiteral("ART001"), QStringLiteral("ห้องศิลปะ"), {}, {}, QStringLiteral("1")});
    rooms.push_back({QStringLiteral("GYM001"), QStringLiteral("โรงพลศึกษาเฉลิมพระเกียรติ"), {}, {}, QStringLiteral("1")});

    // Keeps the three lists in step. A lesson with the noRoom marker gets no row in byRoom, though
    // its class and teacher rows carry the marker.
    const auto lesson = [&](const QString& classKey, int teacher, const QString& room, int day, int period) {
        const QString id = teachers[std::size_t(teacher)].id;
        const QString subject = subjectOf(teacher);
        byClass.push_back({classKey, id, subject, room, day, period});
        byTeacher.push_back({classKey, id, subject, room, day, period});
        if (room != data::marker::noRoom)
            byRoom.push_back({classKey, id, subject, room, day, period});
    };

    // The classes that get the special cells; in a school with fewer classes the cells of the
    // absent ones are left out.
    const int first = 0, second = 1, third = 2;
    for (int c = 0; c < classCount; ++c) {
        const QString& key = classes[std::size_t(c)].key;
        for (int day = 1; day <= 5; ++day)
            for (int period = 1; period <= periods; ++period) {
                // Tested before the other cases, so this loop puts no lesson, split or free text
                // into period 4. Only the class list gets a lunch row.
                if (period == 4) {
                    byClass.push_back({key, QStringLiteral("-"), lunch, QStringLiteral("-"), day, period});
                    continue;
                }
                // Numbers the slots of the week from 0: with 8 periods, period 3 of day 2 is 8 + 2
                // = 10.
                const int slot = (day - 1) * periods + (period - 1);
                if (c == first && day == splitDay && period == splitPeriod) {
                    // Two of the four teachers free in this slot take the halves.
                    const QString a = teachers[std::size_t((classCount + 7 * slot) % teacherCount)].id;
                    // Regular lessons use the offsets 0 to classCount - 1, so the offsets
                    // classCount and classCount + 1 cannot meet them. With 12 classes and slot 10
                    // the halves get teachers 82 % 16 = 2 and 83 % 16 = 3.
                    const QString b = teachers[std::size_t((classCount + 7 * slot + 1) % teacherCount)].id;
                    const QString subjectA = QStringLiteral("ง21191"), subjectB = QStringLiteral("ศ21192");
                    byClass.push_back({key, QStringLiteral("(ก)") + a + QStringLiteral(",(ข)") + b,
                                       QStringLiteral("(ก)") + subjectA + QStringLiteral(",(ข)") + subjectB,
                                       QStringLiteral("(ก)ART001,(ข)ไม่จอง"), day, period});
                    byTeacher.push_back({key, a, subjectA, QStringLiteral("ART001"), day, period});
                    byTeacher.push_back({key, b, subjectB, data::marker::noRoom, day, period});
                    // Only the first half books a room, so the split lesson has two teacher rows
                    // but one room row.
                    byRoom.push_back({key, a, subjectA, QStringLiteral("ART001"), day, period});
                    continue;
                }
                if (c == third && day == freeTextDay && period == periods) {
                    byClass.push_back({key, QStringLiteral("-"), freeText, QStringLiteral("-"), day, period});
                    continue;
                }
                // Within a slot c takes fewer values than there are teachers, so this formula
                // gives no teacher two classes at once. With 12 classes and slot 10, classes 0 to
                // 11 get teachers 6 to 15, then 0 and 1.
                const int teacher = (c + 7 * slot) % teacherCount;
                QString room = classes[std::size_t(c)].homeRoom;
                // The classes that match in one slot are six apart and so get different rooms: in
                // slot 10, class 2 gets SCI002 and class 8 gets SCI003.
                if ((c + slot) % 6 == 0)
                    room = QStringLiteral("SCI%1").arg((c + slot) / 6, 3, 10, QLatin1Char('0'));
                // lesson() skips the room row only for noRoom, so the marker of a class without a
                // home room has to be exchanged first.
                if (room == data::marker::none)
                    room = data::marker::noRoom;
                lesson(key, teacher, room, day, period);
            }
        // Stands outside the loops over days and periods, so it is added whatever periods is.
        if (c == second)
            lesson(key, 0, QStringLiteral("GYM001"), lateDay, latePeriod);
    }

    // At lunch the teachers and rooms are free for what is theirs alone.
    for (int t = 0; t < teacherCount; ++t)
        if (t % 8 == 1)
            byTeacher.push_back({QStringLiteral("-"), teachers[std::size_t(t)].id, QStringLiteral("ประชุมกลุ่มสาระ"),
                                 QStringLiteral("-"), 2, 4});
    byTeacher.push_back({QStringLiteral("-"), teachers[2].id, data::marker::teacherLock, QStringLiteral("-"), 4, 4});
    // A row of the room alone, with a dash for both class and teacher.
    byRoom.push_back(
        {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("กิจกรรมหน้าเสาธง"), QStringLiteral("GYM001"), 3, 4});
}

// Gives a reference into teachers and not a copy, so it holds only as long as that list is left
// unchanged.
const data::Teacher& ArrangedSchool::teacher(const QString& id) const
{
    return *std::find_if(teachers.begin(), teachers.end(), [&](const data::Teacher& t) { return t.id == id; });
}

void ArrangedSchool::writeTo(data::Database& db) const
{
    data::Transaction transaction(db);
    // The stored school is read first so that the fields not set here keep their values.
    data::School school = data::readSchool(db).value_or(data::School{});
    school.name = QStringLiteral("บ้านริมธารวิทยาคมเฉลิมพระเกียรติ");
    school.district = QStringLiteral("เมืองขอนแก่น");
    school.province = QStringLiteral("ขอนแก่น");
    data::writeSchool(db, school);
    data::writePeriodsPerDay(db, periodsPerDay);
    data::writeAcademicYear(db, {2569, 2});
    for (const data::Teacher& t : teachers)
        db.exec(QStringLiteral("insert into teacher (idtea, nametea, groupp, maxh) values (?, ?, ?, 0)"),
                {t.id, t.name, t.learningArea});
    for (const data::Room& r : rooms)
        db.exec(QStringLiteral("insert into lab (idLAB, namelab, locate, Type) values (?, ?, ?, ?)"),
                {r.id, r.name, r.location, r.type});
    // The statement names no columns, so the four values must follow the order of the table's own.
    for (const data::SchoolClass& c : classes)
        db.exec(QStringLiteral("insert into class values (?, ?, ?, ?)"), {c.key, c.studyPlans, c.homeRoom, c.advisers});
    // The three lists have the same row type and their tables the same columns. SQL cannot bind a
    // table name, so that goes in through arg(), while the values are bound to the question marks.
    const auto save = [&](const QString& table, const std::vector<data::TimetableRow>& rows) {
        for (const data::TimetableRow& r : rows)
            db.exec(QStringLiteral("insert into %1 (hong, teacher, Sub, lab, day, kab) values (?, ?, ?, ?, ?, ?)")
                        .arg(table),
                    {r.classKey, r.teacher, r.subject, r.room, r.day, r.period});
    };
    save(QStringLiteral("tableroom"), byClass);
    save(QStringLiteral("tableteacher"), byTeacher);
    save(QStringLiteral("tablelab"), byRoom);
    transaction.commit();
}

} // namespace testing_support
