#include "arranging/cell.h"

#include "data/markers.h"
#include "data/records.h"

namespace arranging {

namespace {

using data::marker::cellSeparator;
using data::marker::missing;

QString joined(const QString& first, const QString& second, const QString& third)
{
    return first + cellSeparator + second + cellSeparator + third;
}

/// A lesson's text on that side, from its class, teacher, subject and room.
QString sideText(Side side, const QString& classKey, const QString& teacher, const QString& subject,
                 const QString& room)
{
    switch (side) {
    case Side::Class:
        return joined(teacher, subject, room);
    case Side::Teacher:
        return joined(classKey, subject, room);
    case Side::Room:
        return joined(classKey, subject, teacher);
    }
    return {};
}

Cell::Parts partsOf(const QString& text)
{
    const qsizetype first = text.indexOf(cellSeparator);
    if (first < 0)
        return {text, {}, {}};
    const qsizetype second = text.indexOf(cellSeparator, first + 2);
    if (second < 0)
        return {text.left(first), text.mid(first + 2), {}};
    return {text.left(first), text.mid(first + 2, second - first - 2), text.mid(second + 2)};
}

/// The text cut at its first ",": what stands before it and after it. False when it holds none.
bool cutAtFirstComma(const QString& text, QString& before, QString& after)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return false;
    before = text.left(comma);
    after = text.mid(comma + 1);
    return true;
}

/// The two pieces of a part that holds both halves' values, "(ก)a,(ข)b", prefixes included.
bool splitPairPart(const QString& part, QString& a, QString& b)
{
    return cutAtFirstComma(part, a, b) && a.startsWith(data::marker::groupA) && b.startsWith(data::marker::groupB);
}

// A split pair, in either of its two forms, as its two halves "(ก)teacher||subject||room" and "(ข)…". The split
// stages write the halves one after the other, joined by ","; a pair loaded back from its saved row holds the
// halves' values part by part, "(ก)T1,(ข)T2||(ก)S1,(ข)S2||(ก)R1,(ข)R2".
bool isPairForm(const QString& text, QString& halfA, QString& halfB)
{
    if (!cutAtFirstComma(text, halfA, halfB))
        return false;
    if (halfA.count(cellSeparator) >= 2 && halfB.count(cellSeparator) >= 2)
        return true;
    const Cell::Parts p = partsOf(text);
    QString teacherA, teacherB, subjectA, subjectB, roomA, roomB;
    if (!splitPairPart(p.first, teacherA, teacherB) || !splitPairPart(p.second, subjectA, subjectB) ||
        !splitPairPart(p.third, roomA, roomB))
        return false;
    const qsizetype a = data::marker::groupA.size();
    const qsizetype b = data::marker::groupB.size();
    halfA = joined(teacherA, subjectA.mid(a), roomA.mid(a));
    halfB = joined(teacherB, subjectB.mid(b), roomB.mid(b));
    return true;
}

} // namespace

const QString& groupMarker(Group group)
{
    return group == Group::A ? data::marker::groupA : data::marker::groupB;
}

Cell Cell::lesson(Side side, const Lesson& lesson)
{
    return Cell(sideText(side, lesson.classKey, lesson.teacher, lesson.subject, lesson.room));
}

Cell Cell::entry(const QString& text)
{
    return Cell(joined(missing, text, missing));
}

Cell Cell::half(Group group, const Lesson& halfLesson)
{
    return Cell(groupMarker(group) + lesson(Side::Class, halfLesson).text());
}

Cell Cell::pair(const Cell& halfA, const Cell& halfB)
{
    return Cell(halfA.m_text + QLatin1Char(',') + halfB.m_text);
}

Cell::Parts Cell::parts() const
{
    return partsOf(m_text);
}

bool Cell::isBreak() const
{
    return m_text.contains(data::marker::breakWord);
}

bool Cell::isEntry() const
{
    return m_text.contains(missing + cellSeparator) || m_text.contains(cellSeparator + missing);
}

bool Cell::isSplit() const
{
    return m_text.contains(QLatin1Char(','));
}

bool Cell::isHalf() const
{
    return !isSplit() && (m_text.startsWith(data::marker::groupA) || m_text.startsWith(data::marker::groupB));
}

Cell Cell::halfOf(Group group) const
{
    QString halfA, halfB;
    if (isPairForm(m_text, halfA, halfB))
        return Cell(group == Group::A ? halfA : halfB);
    return m_text.startsWith(groupMarker(group)) ? *this : Cell();
}

data::TimetableRow Cell::toRow(Side side, const QString& entity, Slot slot) const
{
    data::TimetableRow row;
    row.day = slot.day;
    row.period = slot.period;
    switch (side) {
    case Side::Class: {
        row.classKey = entity;
        QString halfA, halfB;
        if (!m_text.contains(cellSeparator)) {
            row.teacher = missing;
            row.subject = m_text;
            row.room = missing;
        } else if (isPairForm(m_text, halfA, halfB)) {
            // The teacher parts keep the prefixes the halves carry; subject and room get theirs here.
            const Parts a = partsOf(halfA);
            const Parts b = partsOf(halfB);
            const QString& markA = data::marker::groupA;
            const QString& markB = data::marker::groupB;
            row.teacher = a.first + QLatin1Char(',') + b.first;
            row.subject = markA + a.second + QLatin1Char(',') + markB + b.second;
            row.room = markA + a.third + QLatin1Char(',') + markB + b.third;
        } else {
            // A lesson, a half alone and an entry (commas in its text included) split at the first two
            // "||", so they load back as they were.
            const Parts p = parts();
            row.teacher = p.first;
            row.subject = p.second;
            row.room = p.third;
        }
        break;
    }
    case Side::Teacher: {
        const Parts p = parts();
        row.teacher = entity;
        row.classKey = p.first;
        row.subject = p.second;
        row.room = p.third;
        break;
    }
    case Side::Room: {
        const Parts p = parts();
        row.room = entity;
        row.classKey = p.first.contains(QLatin1Char(',')) ? missing : p.first;
        row.subject = p.second;
        row.teacher = p.third;
        break;
    }
    }
    return row;
}

Cell Cell::fromRow(Side side, const data::TimetableRow& row)
{
    return Cell(sideText(side, row.classKey, row.teacher, row.subject, row.room));
}

} // namespace arranging
