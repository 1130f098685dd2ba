#include "app/TFSalir.h"

#include "app/Agencia.h"

#include <QTextBrowser>

TFSalir::TFSalir(QWidget *parent)
    : TFVentanaTexto(parent, QStringLiteral("Sobre la privacitat de les seves dades"), QSize(400, 264))
{
    setObjectName(QStringLiteral("FSalir"));
    Memo()->setFrameShape(QFrame::NoFrame);
}

void TFSalir::Llenar()
{
    LimpiarVista();
    const QTextCharFormat normal = EstiloNormal();
    AnadirParrafo(QString(), normal);
    AnadirParrafo(
        QStringLiteral("D'acord amb la Llei orgànica 15/1999, de protecció de dades de caràcter personal, la persona "
                       "interessada accepta que les seves dades personals, i les que faciliti en el futur, siguin "
                       "recollides i tractades en un fitxer del qual és titular l'")
            + Agencia::Nombre() + QStringLiteral(", amb domicili a ") + Agencia::Direccion()
            + QStringLiteral(
                  ". Les dades serveixen per tramitar la sol·licitud d'ajut i per oferir informació sobre serveis "
                  "d'interès. Els drets d'accés, rectificació, cancel·lació i oposició es poden exercir per escrit "
                  "a l'adreça electrònica ")
            + Agencia::CorreoProteccionDatos()
            + QStringLiteral(" amb la referència “protecció de dades”. La persona interessada autoritza també la "
                             "cessió de les dades a altres organismes per a finalitats directament relacionades amb "
                             "les de la recollida."),
        normal);
}
