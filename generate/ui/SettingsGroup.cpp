#include "generate/ui/SettingsGroup.h"

QIcon colourButtonIcon()
{
    // Four small swatches, so the button reads as "colour" without a caption.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(1, 1, 7, 7, QColor(0xE0, 0x20, 0x20));
    painter.fillRect(8, 1, 7, 7, QColor(0x20, 0xA0, 0x20));
    painter.fillRect(1, 8, 7, 7, QColor(0x20, 0x40, 0xE0));
    painter.fillRect(8, 8, 7, 7, QColor(0xF0, 0xD0, 0x20));
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}
