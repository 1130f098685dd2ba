#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects the program's log lines (qWarning and the like) for one scope;
// the previous handler comes back at the end of the scope.
class RegistroAvisos {
public:
    RegistroAvisos() { anterior_ = qInstallMessageHandler(&RegistroAvisos::recoger); actual() = this; }
    ~RegistroAvisos()
    {
        qInstallMessageHandler(anterior_);
        actual() = nullptr;
    }
    RegistroAvisos(const RegistroAvisos &) = delete;
    RegistroAvisos &operator=(const RegistroAvisos &) = delete;

    QStringList lineas;

private:
    static RegistroAvisos *&actual()
    {
        static RegistroAvisos *registro = nullptr;
        return registro;
    }
    static void recoger(QtMsgType, const QMessageLogContext &, const QString &texto)
    {
        if (actual())
            actual()->lineas.append(texto);
    }

    QtMessageHandler anterior_ = nullptr;
};
