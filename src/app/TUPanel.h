#pragma once

#include "app/PanelSolicitudes.h"
#include "data/ServicioAlmacen.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QDateTime;
class QLabel;
class QTableWidget;

// "Sol·licituds": the modal manager of the applications stored in the
// applications folder. It lists them with their modification date and runs
// the commands new, open, delete, import, export, duplicate and rename: it
// asks the user, has the store (ServicioAlmacen) do the file work and shows
// what came of it. Every command reloads the list when it has changed files.
class TUPanel : public QDialog {
    Q_OBJECT

public:
    explicit TUPanel(QWidget *principal, CreadorFormulario crear = {});

    // The commands of the bars and the list.
    void NovaExecute();
    void ObrirExecute();
    void EliminarExecute();
    void ImportarExecute();
    void ExportarExecute();
    void DuplicarExecute();
    void RenombrarExecute();
    void cuadroColumnClick(int columna);

    // The same work for given names, as the commands do it for the selected
    // rows.
    void AbrirSolicitudes(const QStringList &nombres);
    // False when some application file could not be deleted, and the
    // reason is kept for the message.
    bool EliminarSeleccionados(const QStringList &nombres);
    // False when a file could not be copied, and the reason is kept for the
    // message; cancelled or refused is done.
    bool ImportarFicheros();
    bool ExportarSeleccionados(const QStringList &nombres);
    void DuplicarSolicitudes(const QStringList &nombres);
    void RenombrarSolicitudes(const QStringList &nombres);

    // Lists the folder again; the chosen row stays chosen.
    void CargarLista();
    QStringList Seleccionados() const;
    // Selects the row of an application, if listed, and puts the focus on
    // the list.
    void SeleccionarFila(const QString &nombre);
    // The row selected when the manager is shown (a just created
    // application), or none.
    QString SeleccionInicial;
    int NumeroSeleccionados() const { return static_cast<int>(Seleccionados().size()); }

    // The date column's text: the locale's short date, and its long time
    // unless it is midnight; Catalan where no locale is set.
    static QString TextoFecha(const QDateTime &fecha);

    // Image of a column header: 2 ascending, 1 descending, -1 none.
    int ImagenColumna(int columna) const { return imagenes_[columna]; }

    bool Ascendente = true;

    QTableWidget *cuadro = nullptr;
    QLabel *Ltotales = nullptr;
    QLabel *Ayuda = nullptr;
    QAction *Nova = nullptr;
    QAction *Obrir = nullptr;
    QAction *Eliminar = nullptr;
    QAction *Importar = nullptr;
    QAction *Exportar = nullptr;
    QAction *Salir = nullptr;
    QAction *Renombrar = nullptr;
    QAction *Duplicar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void CrearAcciones();
    void CrearVentana();

    void OrdenarPorNombre(bool ascendente);
    void OrdenarPorFecha(bool ascendente);
    void Ordenar(int columna, bool ascendente);
    void PonerImagen(int columna, int imagen);
    void cuadroChange();
    void AgregarFila(const ServicioAlmacen::Entrada &entrada);

    bool EstaAbierta(const QString &nombre) const;
    // False, after saying why, when the form could not load the application.
    bool AbrirFormulario(const QString &nombre);
    // Says that a file is of another program or release (with `conPunto`
    // the release text ends with a full stop) and sets it aside; false,
    // after `textoFallo` and the reason, when it could not be moved.
    bool Rechazar(const QString &nombre, ServicioAlmacen::Estado estado, bool conPunto, const QString &textoFallo);

    // Name for an imported file whose own is taken or unusable; false when
    // the user cancels.
    bool PedirNombre(QString &nombre);
    // Keeps the reason of a failed import or export for its message.
    bool GuardarFallo(const QString &texto, const ServicioAlmacen::Resultado &resultado);
    // False when a failure ends the command; a rename done leaves the new
    // name in `renombrada`.
    bool RenombrarSolicitud(const QString &viejo, QString &renombrada);
    // Chooses the row of an application, if listed, and shows it.
    bool ElegirFila(const QString &nombre);

    // Why the last delete, import or export failed.
    QString causaFallo_;

    QWidget *principal_ = nullptr;
    CreadorFormulario crear_;
    int imagenes_[2] = {2, -1};
};
