#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QTest>
#include <QWidget>

// Types `texto` into `w` key by key, a line break as Return. QTest knows
// only ASCII keys, so other characters come as the key events of an input
// method that has no key for them. Free of GoogleTest, so that the user's
// road (tests/camino) can use it outside a test too.
inline void teclear(QWidget *w, const QString &texto)
{
    for (QChar c : texto) {
        if (c == u'\n') {
            QTest::keyClick(w, Qt::Key_Return);
        } else if (c.unicode() > 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QKeyEvent pulsa(QEvent::KeyPress, c == u' ' ? Qt::Key_Space : Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent suelta(QEvent::KeyRelease, pulsa.key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &pulsa);
            QApplication::sendEvent(w, &suelta);
        }
    }
}
