#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

// A key as the user presses it: to the widget that has the focus.
inline void tecla(Qt::Key k, Qt::KeyboardModifiers modificadores = Qt::NoModifier)
{
    QWidget *foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    QTest::keyClick(foco, k, modificadores);
}

// The caption of the button that has the focus, or the name of the widget.
inline QString nombreFoco()
{
    QWidget *w = QApplication::focusWidget();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    return w ? w->objectName() : QString();
}
