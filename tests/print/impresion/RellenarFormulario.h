#pragma once

class FuenteDades;
class TFVELDCoop;

// Types a whole application into the form as a user would: the boxes first,
// since they show the pages whose inputs follow; the code labels are left
// alone.
void RellenarFormulario(TFVELDCoop &form, const FuenteDades &fuente);
