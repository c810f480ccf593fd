#pragma once
// Calls a function when a key goes down in the watched widgets. Tab and Shift+Tab move the focus and
// are left alone; with `swallow` the key itself is not passed on to the widget.
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <functional>
#include <utility>

class KeyDownFilter : public QObject
{
public:
    KeyDownFilter(std::function<void()> onKeyDown, bool swallow, QObject* parent)
        : QObject(parent), m_onKeyDown(std::move(onKeyDown)), m_swallow(swallow)
    {
    }

    void watch(QObject* widget) { widget->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
            return false;
        m_onKeyDown();
        return m_swallow;
    }

private:
    std::function<void()> m_onKeyDown;
    bool m_swallow;
};
