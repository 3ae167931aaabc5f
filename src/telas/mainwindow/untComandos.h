#pragma once
// Liga as telas das outras pastas aos comandos da janela principal.
void RegistraTelas();
