#pragma once

class QAction;
class QPushButton;
class QWidget;

// A dialog button that stands for an action: it shows the action's text and
// tip, follows its enabled state and runs it when pressed, so that the
// command can be reached with Tab and Space (or Enter) as well as clicked.
QPushButton *BotonAccion(QAction *accion, QWidget *padre);
