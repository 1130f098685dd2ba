#include "app/TFimprimir.h"

#include "app/Agencia.h"

TFimprimir::TFimprimir(QWidget *parent)
    : TFVentanaTexto(parent, QStringLiteral("Informació Important"), QSize(492, 366))
{
    setObjectName(QStringLiteral("Fimprimir"));
}

QStringList TFimprimir::Textos()
{
    return {
        QStringLiteral("La validació i generació de l'annex específic del formulari de sol·licitud no implica la "
                       "presentació de la sol·licitud."),
        QStringLiteral("Cal generar el pdf i adjuntar-ho a la sol·licitud genèrica. "),
        QStringLiteral("Un cop adjuntat, cal que presentin la sol·licitud al portal \"Punt Gestio\" (")
            + Agencia::PortalPuntGestio()
            + QStringLiteral(") dins del termini i l'horari establerts."),
        QStringLiteral("Un cop validat el formulari, es genera el document PDF: aquest és el document que han de "
                       "conservar, annexar dins del formulari de sol·licitud genèrica i presentar a \"Punt Gestio\"."),
        QStringLiteral("Un cop validat, el formulari queda bloquejat. Si hi volen fer canvis més endavant, cal que "
                       "premin el botó \"Editar\", que el desbloqueja; després dels canvis caldrà tornar a validar i "
                       "generar l'annex."),
        QStringLiteral("Per generar la sol·licitud cal que tinguin instal·lats un visor de documents PDF i Java. Si "
                       "no els tenen o la versió instal·lada dona errors, cal que premin el botó \"Configuració "
                       "impressió\" de l'aplicació per descarregar-los."),
    };
}

void TFimprimir::Llenar()
{
    LimpiarVista();
    QTextCharFormat vermell = EstiloNormal();
    vermell.setForeground(Qt::red);
    for (const QString &texto : Textos()) {
        AnadirParrafo(QString(), vermell);
        AnadirParrafo(texto, vermell);
    }
}
