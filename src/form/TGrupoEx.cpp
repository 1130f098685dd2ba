/*
 * Keeps a group's member boxes through guarded pointers, so destroyed boxes drop out of both the
 * member list and the first-member lookup.
 */
#include "form/TGrupoEx.h"

#include "form/TCheckBoxEx.h"

void TGrupoEx::Registrar(TCheckBoxEx *caja)
{
    miembros_.append(caja);
}

QList<TCheckBoxEx *> TGrupoEx::Miembros() const
{
    QList<TCheckBoxEx *> lista;
    for (const QPointer<TCheckBoxEx> &c : miembros_)
        if (c)
            lista.append(c);
    return lista;
}

TCheckBoxEx *TGrupoEx::Primero() const
{
    for (const QPointer<TCheckBoxEx> &c : miembros_)
        if (c)
            return c;
    return nullptr;
}
