#pragma once
// Ambiente do motor embarcado: a pasta raiz que o cliente Firebird usa (configuração e
// ligações para os módulos do sistema), preparada antes do primeiro uso do cliente.

// Prepara o ambiente do motor embarcado (modo SuperClassic) antes do primeiro uso do cliente.
void PreparaFirebirdEmbarcado();
