/*
 * Derives from a saved timetable row the texts its printed cell has to contain, so that a test can
 * compare them with what was drawn. The kind of view decides which columns count: a class sheet
 * needs the teachers' names, a teacher's sheet the class, a room's sheet both. The row's own
 * entity is left out of the pieces, because ownerOf gives it for finding the sheet.
 */
#include "expectedcells.h"

#include <gtest/gtest.h>

namespace testing_support {

namespace {

bool nothing(const QString& part)
{
    return part == QStringLiteral("-") || part == QStringLiteral("ไม่จอง");
}

// Teacher ids of a split class carry a mark for their half; the teacher list knows them without
// it.
QString bare(QString part)
{
    return part.remove(QStringLiteral("(ก)")).remove(QStringLiteral("(ข)"));
}

} // namespace

QStringList expectedPieces(views::Kind kind, const data::TimetableRow& row, const std::vector<data::Teacher>& teachers)
{
    const auto nameOf = [&](const QString& id) {
        for (const data::Teacher& teacher : teachers)
            if (teacher.id == id)
                return teacher.name;
        // An unknown id has to fail here: the empty name returned would be found in any cell.
        ADD_FAILURE() << "no teacher " << id.toStdString();
        return QString();
    };
    QStringList pieces;
    switch (kind) {
    case views::Kind::Class:
        if (row.teacher == QStringLiteral("-")) {
            pieces << row.subject;
        } else if (row.teacher.contains(QLatin1Char(','))) {
            // Subjects "A,B" with teachers "T1(ก),T2(ข)" give A, the name of T1, B, the name of
            // T2. Both columns must hold two parts, and the room is not asked for.
            const QStringList names = row.teacher.split(QLatin1Char(','));
            const QStringList subjects = row.subject.split(QLatin1Char(','));
            for (int half = 0; half < 2; ++half)
                pieces << subjects[half] << nameOf(bare(names[half]));
        } else {
            pieces << row.subject << nameOf(bare(row.teacher));
            if (!nothing(row.room))
                pieces << row.room;
        }
        break;
    case views::Kind::Teacher:
        pieces << row.subject;
        for (const QString& part : {row.classKey, row.room})
            if (!nothing(part))
                pieces << part;
        break;
    case views::Kind::Room:
        pieces << row.subject;
        if (!nothing(row.classKey))
            pieces << row.classKey;
        if (!nothing(row.teacher))
            pieces << nameOf(row.teacher);
        break;
    }
    return pieces;
}

const std::vector<data::TimetableRow>& savedRows(views::Kind kind, const ArrangedSchool& school)
{
    return kind == views::Kind::Class     ? school.byClass
           : kind == views::Kind::Teacher ? school.byTeacher
                                          : school.byRoom;
}

QString ownerOf(views::Kind kind, const data::TimetableRow& row)
{
    return kind == views::Kind::Class ? row.classKey : kind == views::Kind::Teacher ? row.teacher : row.room;
}

} // namespace testing_support
