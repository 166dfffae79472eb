#include "ui/style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace ui {

QStringList houseFontFamilies()
{
    return {QStringLiteral("Noto Sans Thai"), QStringLiteral("Noto Sans")};
}

QStringList paperFontFamilies()
{
    return {QStringLiteral("Loma"), QStringLiteral("Noto Sans")};
}

void applyHouseStyle(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // On screen the Thai face alone: the system's fallback for Latin letters is narrower than the Thai face's
    // sister, and the arranging grids show whole cell texts in narrow columns.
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
