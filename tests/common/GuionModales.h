#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

// Scripts the modal windows that open while it lives: each step runs on the
// next one, as soon as it shows, and should close it the way a user would
// (keys, clicks). A window whose step opened another one over it is not a
// new one when it comes back to the front. A window nobody scripted, one of
// another class than its step expects, or one a step left open, fails the
// test and is closed instead of hanging it; so are steps whose window never
// opened.
class GuionModales : public QObject {
public:
    GuionModales()
    {
        connect(&reloj_, &QTimer::timeout, this, &GuionModales::revisar);
        reloj_.start(5);
    }
    ~GuionModales() override { EXPECT_TRUE(pasos_.empty()) << pasos_.size() << " scripted windows never opened"; }

    template <typename T>
    void siguiente(std::function<void(T *)> paso)
    {
        pasos_.push_back([paso](QWidget *w) {
            if (auto *ventana = qobject_cast<T *>(w)) {
                paso(ventana);
                return;
            }
            ADD_FAILURE() << "Unexpected window " << w->metaObject()->className();
            cerrar(w);
        });
    }

    // Captions of the windows that opened, in order.
    QStringList titulos;

private:
    void revisar()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            // A window shown again later (one kept for reuse) is a new one.
            ultimo_ = nullptr;
            esperas_ = 0;
            abiertas_.clear();
            return;
        }
        if (w != ultimo_ && abiertas_.contains(w)) {
            ultimo_ = w;
            esperas_ = 0;
            return;
        }
        if (w == ultimo_) {
            // A step that left its window open.
            if (++esperas_ > 400) {
                ADD_FAILURE() << "A window stayed open: " << w->windowTitle().toStdString();
                cerrar(w);
            }
            return;
        }
        ultimo_ = w;
        abiertas_.append(w);
        esperas_ = 0;
        titulos.append(w->windowTitle());
        if (pasos_.empty()) {
            ADD_FAILURE() << "Unscripted window " << w->windowTitle().toStdString() << " ("
                          << w->metaObject()->className() << ")";
            cerrar(w);
            return;
        }
        auto paso = std::move(pasos_.front());
        pasos_.pop_front();
        paso(w);
    }

    static void cerrar(QWidget *w)
    {
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
        else
            w->close();
    }

    std::deque<std::function<void(QWidget *)>> pasos_;
    QTimer reloj_;
    QPointer<QWidget> ultimo_;
    // The windows handled that may still be open under the front one.
    QList<QPointer<QWidget>> abiertas_;
    int esperas_ = 0;
};
