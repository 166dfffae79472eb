#pragma once

#include "school.h"
#include "support/runningprogram.h"

#include <QComboBox>
#include <QTableView>

/// A running program with a small school, logged in as administrator, and one of this folder's windows open.
class WindowTest : public ::testing::Test {
protected:
    void open(const QString& name, bool admin = true)
    {
        program.nameSchool();
        school::fillSmall(program.db());
        prepare(program.db());
        program.logIn();
        // As after a login with an empty password.
        program.session().isAdmin = admin;
        program.shell().open({name});
        testing_support::settle();
        window = program.shown(name);
        ASSERT_TRUE(window);
        QApplication::setActiveWindow(window);
        testing_support::settle();
    }

    /// What a test adds to the small school before the window opens.
    virtual void prepare(data::Database& db) { Q_UNUSED(db) }

    template <typename T = QWidget>
    T* find(const QString& name)
    {
        return testing_support::child<T>(window, name);
    }
    QLineEdit* box(const QString& name) { return find<QLineEdit>(name); }
    QComboBox* combo(const QString& name) { return find<QComboBox>(name); }
    QPushButton* button(const QString& name) { return find<QPushButton>(name); }
    QTableView* grid(const QString& name) { return find<QTableView>(name); }

    void press(QWidget* widget, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(widget, key, modifiers);
        testing_support::settle();
    }
    /// Presses a key where the focus is, as the user does.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        press(focus, key, modifiers);
    }
    void typeHere(const QString& text)
    {
        testing_support::typeText(QApplication::focusWidget(), text);
        testing_support::settle();
    }
    /// Tabs forward until the focus is on the target.
    void tabTo(QWidget* target)
    {
        for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
            press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), target);
    }
    void click(const QString& name)
    {
        QTest::mouseClick(button(name), Qt::LeftButton);
        testing_support::settle();
    }
    /// The texts of a grid's column, top to bottom.
    QStringList column(const QString& gridName, int column)
    {
        QStringList texts;
        const QAbstractItemModel* model = grid(gridName)->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }
    int currentRow(const QString& gridName) { return grid(gridName)->currentIndex().row(); }

    testing_support::RunningProgram program;
    QWidget* window = nullptr;
};
