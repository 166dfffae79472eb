/*
 * Renders windows, a button, labels and text in the house style, saving pictures under /tmp and
 * printing measurements to be judged by eye, since no test here holds an expectation. The first
 * test goes from main through frm1 to Form2 and grabs them at several stages; the other two
 * measure how wide Thai text comes out.
 */
#include "support/runningprogram.h"
#include "ui/style.h"
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <gtest/gtest.h>
using namespace testing_support;
TEST(Shot, Windows)
{
    ui::applyHouseStyle(*qApp);
    RunningProgram program;
    program.nameSchool();
    program.logIn();
    program.click("main", "Command10");
    QWidget* w = program.shown("frm1");
    child<QLineEdit>(w, "Text1")->setText("copy1");
    {
        MessageScript s;
        program.click("frm1", "Command1");
    }
    child<QLineEdit>(w, "Text1")->setText("สำรองภาคเรียนที่ 1");
    {
        MessageScript s;
        program.click("frm1", "Command1");
    }
    // QFile::copy does not overwrite, so a file of that name already in the program's folder would
    // stay.
    QFile::copy("/work/shared/data/TEACH_TABLE.MDB", program.folder() + "/TEACH_TABLE.MDB");
    static_cast<QWidget*>(w)->update();
    program.click("frm1", "Command3");
    QWidget* f = program.shown("Form2");
    // qWait keeps the event loop running, so queued events are handled before the grabs.
    QTest::qWait(200);
    w->grab().save("/tmp/shot-frm1.png");
    f->grab().save("/tmp/shot-form2-ready.png");
    {
        MessageScript s;
        program.click("Form2", "Command1");
    }
    QTest::qWait(200);
    f->grab().save("/tmp/shot-form2-done.png");
    // Form2 moves aside so that frm1 can be raised, activated and hovered at the origin.
    f->move(700, 0);
    w->move(0, 0);
    w->raise();
    w->activateWindow();
    QTest::qWait(200);
    // Label1 is read only after the pointer rests on Command2 and the events have had time to run.
    QTest::mouseMove(child<QWidget>(w, "Command2"));
    QTest::qWait(100);
    printf("hint [%s]\n", child<QLabel>(w, "Label1")->text().toUtf8().constData());
    w->grab().save("/tmp/shot-frm1-hint.png");
    printf("frm1 %dx%d form2 %dx%d\n", w->width(), w->height(), f->width(), f->height());
}
TEST(Shot, Ink)
{
    ui::applyHouseStyle(*qApp);
    for (QString t : {QStringLiteral("เริ่มทำการคัดลอกข้อมูล"), QStringLiteral("ข้อมูล"), QStringLiteral("ทำการ"),
                      QStringLiteral("abcdefgh")}) {
        QImage img(400, 60, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter p(&img);
        p.setFont(qApp->font());
        p.setPen(Qt::black);
        p.drawText(10, 40, t);
        p.end();
        // Columns are scanned left to right, so this ends as the last one with a pixel darker than
        // mid-grey. Text starts at x = 10, hence the subtraction: ink ending at column 130 prints
        // 120, and no ink at all prints -10.
        int right = 0;
        for (int x = 0; x < 400; ++x)
            for (int y = 0; y < 60; ++y)
                if (qRed(img.pixel(x, y)) < 128)
                    right = x;
        printf("%s adv %d ink-right %d\n", t.toUtf8().constData(), QFontMetrics(qApp->font()).horizontalAdvance(t),
               right - 10);
    }
}
TEST(Shot, Sizes)
{
    ui::applyHouseStyle(*qApp);
    QPushButton b(QStringLiteral("เริ่มทำการคัดลอกข้อมูล"));
    printf("hint %d adv %d br %d family %s\n", b.sizeHint().width(), b.fontMetrics().horizontalAdvance(b.text()),
           b.fontMetrics().boundingRect(b.text()).width(), QFontInfo(b.font()).family().toUtf8().constData());
    // At exactly its hinted size, the grabbed button shows whether the text fits.
    b.resize(b.sizeHint());
    b.show();
    QTest::qWait(100);
    b.grab().save("/tmp/shot-button.png");
    // This is a copy, so only the label n loses hinting. The label l below shows the same text in
    // the application font, which makes the two printed widths comparable.
    QFont nf = qApp->font();
    nf.setHintingPreference(QFont::PreferNoHinting);
    QLabel n(b.text());
    n.setFont(nf);
    n.show();
    QTest::qWait(100);
    n.grab().save("/tmp/shot-label-nohint.png");
    printf("nohint %d\n", n.sizeHint().width());
    QLabel l(b.text());
    l.show();
    QTest::qWait(100);
    l.grab().save("/tmp/shot-label.png");
    printf("label %d\n", l.sizeHint().width());
}
