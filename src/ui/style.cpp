#include "ui/style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace ui {

QStringList houseFontFamilies()
{
    return {QStringLiteral("Loma"), QStringLiteral("Noto Sans")};
}

QStringList paperFontFamilies()
{
    return {QStringLiteral("Loma"), QStringLiteral("Noto Sans")};
}

void applyHouseStyle(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // On screen the Thai face alone: its own Latin letters and digits are as wide as the Thai around them, and
    // the arranging grids show whole cell texts in narrow columns.
    QFont font(houseFontFamilies().front(), 10);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}

void setUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("Kalvora"));
    applyHouseStyle(application);
}

} // namespace ui
