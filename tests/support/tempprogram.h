#pragma once

#include "data/database.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace testing_support {

/// A temporary program folder, removed with the object.
class TempFolder {
public:
    TempFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

/// A fresh live database in a temporary folder.
class TempDatabase {
public:
    TempDatabase();
    data::Database& db() { return *m_db; }
    QString folder() const { return m_folder.path(); }
    QString path() const { return m_db->path(); }

private:
    TempFolder m_folder;
    std::unique_ptr<data::Database> m_db;
};

/// The visible top-level window of that object name, or nullptr.
QWidget* visibleWindow(const QString& objectName);

/// A child by object name, failing the test when there is none.
template <typename T>
T* child(QWidget* parent, const QString& objectName)
{
    T* found = parent ? parent->findChild<T*>(objectName) : nullptr;
    if (!found)
        ADD_FAILURE() << "no control " << objectName.toStdString();
    return found;
}

/// Types the text into the widget key by key, Thai included.
void typeText(QWidget* widget, const QString& text);

/// Lets queued events run (the shell's deferred steps).
void settle();

} // namespace testing_support
