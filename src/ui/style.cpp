#include "ui/style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace ui {

void applyHouseStyle(QApplication& application)
{
    application.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Noto Sans Thai"), 10);
    font.setStyleHint(QFont::SansSerif);
    application.setFont(font);
}

} // namespace ui
