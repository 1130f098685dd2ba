#pragma once

#include "app/TFPrincipal.h"
#include "data/Excepcion.h"
#include "form/TFSolicitud.h"
#include "ui/Principal.h"

#include <QAction>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

// An application window whose operations record what the main window asks
// of them.
class FormularioPrueba : public TFSolicitud {
public:
    explicit FormularioPrueba(const QString &nombre, QStringList *cierres = nullptr) : cierres_(cierres)
    {
        NombreSolicitud = nombre;
        setWindowTitle(nombre);
        auto *codigo = new QLineEdit(this);
        codigo->setObjectName(QStringLiteral("codMERIX_S_1"));
        auto *editar = new QPushButton(this);
        editar->setObjectName(QStringLiteral("Bteditar"));
        QObject::connect(editar, &QPushButton::clicked, [this] { ++clicsEditar; });
        resize(300, 200);
    }

    bool salir = true;
    bool rechazarCierre = false;
    bool fallarBorrador = false;
    int validaciones = 0;
    int guardados = 0;
    int borradores = 0;
    int clicsEditar = 0;
    bool borradorActivoDurante = true;
    QStringList irA;
    std::function<void()> alValidar;
    std::function<void()> alCargar;

    void ValidarSolicitud() override
    {
        ++validaciones;
        if (alValidar)
            alValidar();
    }
    bool SalirCampo() override { return salir; }
    void GuardarSolicitud() override { ++guardados; }
    bool CargarSolicitud(const QString &nombre) override
    {
        NombreSolicitud = nombre;
        if (alCargar)
            alCargar();
        return true;
    }
    void IrAControlNombre(const QString &nombre) override { irA.append(nombre); }
    void ImprimirFormulario(bool borrador, std::shared_ptr<TXMLPLECS>) override
    {
        ++borradores;
        borradorActivoDurante = borrador && Principal::Accion(QStringLiteral("Borrador"))->isEnabled();
        if (fallarBorrador)
            throw Excepcion(QStringLiteral("No s'ha pogut generar el PDF."));
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (cierres_)
            cierres_->append(NombreSolicitud);
        Principal::SetCierreCancelado(rechazarCierre);
        if (rechazarCierre)
            event->ignore();
        else
            event->accept();
    }

private:
    QStringList *cierres_;
};
