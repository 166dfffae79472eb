#include "ui/style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace ui {

QStringList houseFontFamilies()
{
    return {QStringLiteral("Noto Sans Thai"), QStringLiteral("Noto Sans")};
}

void applyHouseStyle(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font;
    font.setFamilies(houseFontFamilies());
    font.setPointSize(10);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}

} // namespace ui
