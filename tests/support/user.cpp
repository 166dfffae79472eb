/*
 * Plays a person at a running program by sending mouse clicks and key presses to its widgets.
 * Steps that name a window go through User::window, which activates it first, because typeHere and
 * press depend on the application's focus widget. Controls are found by object name, rows by their
 * displayed text through rowWith. After its input a step calls settle, so that queued work is done
 * before the next one. printToPdf takes the preview itself and has to queue its answer before the
 * click that opens the dialog.
 */
#include "support/user.h"

#include "reports/preview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QStyleOptionViewItem>
#include <QTimer>

#include <memory>

namespace testing_support {

// Compares the whole text and returns the first match among the rows directly under the view's
// root. A null view gives -1, so callers can pass on the result of a failed control lookup.
int rowWith(const QAbstractItemView* view, const QString& text, int column)
{
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return -1;
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
        if (model->index(row, column, view->rootIndex()).data().toString() == text)
            return row;
    return -1;
}

QWidget* User::window(const QString& name)
{
    QWidget* shown = m_program.shown(name);
    if (!shown) {
        ADD_FAILURE() << "the window " << name.toStdString() << " is not showing";
        return nullptr;
    }
    if (!shown->isActiveWindow()) {
        shown->activateWindow();
        if (!QTest::qWaitForWindowActive(shown))
            ADD_FAILURE() << "the window " << name.toStdString() << " does not become active";
    }
    return shown;
}

void User::click(const QString& window, const QString& name)
{
    if (auto* button = control<QAbstractButton>(window, name)) {
        if (!button->isEnabled())
            ADD_FAILURE() << name.toStdString() << " of " << window.toStdString() << " is disabled";
        // An option or a check box is clicked on its mark: its line may reach far beyond its caption.
        const bool marked = qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button);
        // A mark is clicked at x = 8 in a button 200 pixels wide and at x = 5 in one 10 wide. For
        // other buttons the null QPoint makes QTest click the centre.
        const QPoint where = marked ? QPoint(std::min(8, button->width() / 2), button->height() / 2) : QPoint();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, where);
    }
    settle();
}

void User::type(const QString& window, const QString& box, const QString& text)
{
    QWidget* target = control(window, box);
    if (!target)
        return;
    auto* combo = qobject_cast<QComboBox*>(target);
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(target);
    if (!edit) {
        ADD_FAILURE() << box.toStdString() << " of " << window.toStdString() << " takes no typing";
        return;
    }
    QTest::mouseClick(edit, Qt::LeftButton);
    settle();
    QWidget* focus = QApplication::focusWidget();
    // Qt makes an editable combo box the focus proxy of its line edit, so after the click the
    // focus may be on the combo box itself.
    if (focus != edit && focus != target) {
        ADD_FAILURE() << "a click into " << box.toStdString() << " left the focus on "
                      << (focus ? focus->objectName().toStdString() : std::string("nothing"));
        return;
    }
    // The first key typed replaces the selection. With an empty text nothing is typed, and the old
    // content stays selected.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    typeText(edit, text);
    settle();
}

void User::typeHere(const QString& text)
{
    if (QWidget* focus = QApplication::focusWidget())
        typeText(focus, text);
    else
        ADD_FAILURE() << "no control has the focus";
    settle();
}

void User::press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, key, modifiers);
    else
        ADD_FAILURE() << "no control has the focus";
    settle();
}

bool User::clickRow(const QString& window, const QString& view, const QString& text, int column)
{
    auto* list = control<QAbstractItemView>(window, view);
    const int row = rowWith(list, text, column);
    // A list that was not found ends here too, since rowWith gives -1 for it; below this point
    // list is not null.
    if (row < 0) {
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << view.toStdString();
        return false;
    }
    const QModelIndex index = list->model()->index(row, column, list->rootIndex());
    // Scrolling has to precede visualRect, which gives the row's place as it is scrolled now. The
    // rectangle is in viewport coordinates, so the click goes to the viewport.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(index).center());
    settle();
    return true;
}

void User::tickRow(const QString& window, const QString& view, const QString& text)
{
    // The key goes to whatever has the focus, so without a clicked row it would reach some other
    // control.
    if (clickRow(window, view, text))
        press(Qt::Key_Space);
}

void User::clickTickBox(const QString& window, const QString& view, const QString& text)
{
    auto* list = control<QAbstractItemView>(window, view);
    const int row = rowWith(list, text);
    if (row < 0) {
        ADD_FAILURE() << "no row " << text.toStdString() << " in " << view.toStdString();
        return;
    }
    const QModelIndex index = list->model()->index(row, 0, list->rootIndex());
    list->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    // initFrom has set the rectangle to that of the whole viewport, so the row's own must be
    // assigned after it.
    option.rect = list->visualRect(index);
    // The style lays out a check indicator only for an item with this feature; without it there
    // would be no box to aim at.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    settle();
}

void User::closeByTitleBar(const QString& window)
{
    // The parameter hides the method of the same name, hence this->.
    if (QWidget* shown = this->window(window))
        shown->close();
    settle();
}

bool User::printToPdf(reports::Preview* preview, const QString& path)
{
    if (!preview)
        return false;
    // Shared with the timer's function, so the flag still exists if that runs after printToPdf has
    // returned.
    const auto answered = std::make_shared<bool>(false);
    // The print dialog waits for its answer in a loop of its own: the answer comes from there.
    QTimer::singleShot(0, preview, [answered, path] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The printer is set up before done(), which ends the dialog's loop and hands control back
        // to the code that opened it.
        dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog->printer()->setOutputFileName(path);
        *answered = true;
        dialog->done(QDialog::Accepted);
    });
    QTest::mouseClick(child<QAbstractButton>(preview, QStringLiteral("print")), Qt::LeftButton);
    settle();
    if (!*answered)
        ADD_FAILURE() << "no print dialog came";
    return *answered && QFile::exists(path);
}

} // namespace testing_support
