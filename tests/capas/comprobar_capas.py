#!/usr/bin/env python3
"""Checks the source folders against the layer table (src/capas.txt).

Every folder under the sources must have a row, every row a folder; a row
may only use folders listed above it, and a widget-free ("plano") row only
widget-free ones. Every #include of a header of another folder ("data/X.h")
must name a folder that the including folder may use: one its row names, or
one that those may use in turn, as the build links them. Prints one line per
fault and exits with 1 when there is any.
"""

import argparse
import pathlib
import re
import sys

EXTENSIONES = {".h", ".cpp", ".def"}
INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
TIPOS = {"plano", "ventanas"}


class Capa:
    def __init__(self, carpeta, tipo, usa, linea):
        self.carpeta = carpeta
        self.tipo = tipo
        self.usa = usa
        self.linea = linea


def leer_tabla(ruta):
    """The rows of the table in order, and the faults of the table itself."""
    capas = []
    fallos = []
    vistas = {}
    for numero, texto in enumerate(ruta.read_text(encoding="utf-8").splitlines(), 1):
        campos = texto.split("#", 1)[0].split()
        if not campos:
            continue
        donde = f"{ruta}:{numero}"
        if len(campos) < 2 or campos[1] not in TIPOS:
            fallos.append(f"{donde}: a row is a folder, its kind ({' or '.join(sorted(TIPOS))}) and what it uses")
            continue
        carpeta, tipo, usa = campos[0], campos[1], campos[2:]
        if carpeta in vistas:
            fallos.append(f"{donde}: {carpeta} has a row already")
            continue
        for usada in usa:
            if usada not in vistas:
                fallos.append(f"{donde}: {carpeta} uses {usada}, which has no row above it")
            elif tipo == "plano" and vistas[usada].tipo != "plano":
                fallos.append(f"{donde}: {carpeta} is widget-free and cannot use {usada}")
        capa = Capa(carpeta, tipo, [u for u in usa if u in vistas], donde)
        vistas[carpeta] = capa
        capas.append(capa)
    return capas, fallos


def alcance(capas):
    """For each folder, the folders it may include from: itself and the
    closure of what it uses (the table is ordered, so one pass is enough)."""
    resultado = {}
    for capa in capas:
        accesibles = {capa.carpeta}
        for usada in capa.usa:
            accesibles |= resultado[usada]
        resultado[capa.carpeta] = accesibles
    return resultado


def carpetas_con_fuentes(raiz):
    return sorted(
        d.name
        for d in raiz.iterdir()
        if d.is_dir() and any(f.suffix in EXTENSIONES for f in d.rglob("*") if f.is_file())
    )


def comprobar(tabla, raiz):
    """The faults found, one text each; empty when the tree keeps its layers."""
    capas, fallos = leer_tabla(tabla)
    por_carpeta = {c.carpeta: c for c in capas}
    permitidas = alcance(capas)
    existentes = carpetas_con_fuentes(raiz)

    for carpeta in existentes:
        if carpeta not in por_carpeta:
            fallos.append(f"{raiz / carpeta}: no row in {tabla}")
    for capa in capas:
        if capa.carpeta not in existentes:
            fallos.append(f"{capa.linea}: {capa.carpeta} has no sources under {raiz}")

    for carpeta in existentes:
        if carpeta not in por_carpeta:
            continue
        for fichero in sorted((raiz / carpeta).rglob("*")):
            if fichero.suffix not in EXTENSIONES or not fichero.is_file():
                continue
            lineas = fichero.read_text(encoding="utf-8", errors="replace").splitlines()
            for numero, texto in enumerate(lineas, 1):
                m = INCLUDE.match(texto)
                if not m or "/" not in m.group(1):
                    continue
                destino = m.group(1).split("/", 1)[0]
                es_fuente = destino in por_carpeta or (raiz / destino).is_dir()
                if not es_fuente or destino in permitidas[carpeta]:
                    continue
                if destino not in por_carpeta:
                    motivo = f"{destino} is not a layer"
                else:
                    motivo = f"{carpeta} does not use {destino}"
                fallos.append(f"{fichero}:{numero}: {motivo} (#include \"{m.group(1)}\")")
    return fallos


def main(argumentos):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tabla", required=True, type=pathlib.Path)
    parser.add_argument("--fuentes", required=True, type=pathlib.Path)
    opciones = parser.parse_args(argumentos)
    fallos = comprobar(opciones.tabla, opciones.fuentes)
    for fallo in fallos:
        print(fallo)
    if fallos:
        print(f"{len(fallos)} fault(s) against the layer table")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
