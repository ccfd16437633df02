// A user's machine as the installer tests see it: the known folders of a standard user,
// the executable's four payload resources, and helpers to run the installer once.
#pragma once

#include <string>
#include <vector>

#include "fake_windows.h"

namespace texts {
inline const std::u16string kCaption = u"Valdoranta CRM · Windows";
inline const std::u16string kComFailed = u"No se pudo inicializar Windows.";
inline const std::u16string kNoUserFolder = u"No se encontró la carpeta de aplicaciones del usuario.";
inline const std::u16string kPathTooLong = u"La ruta del usuario es demasiado larga.";
inline const std::u16string kOccupied = u"La ruta de instalación ya está ocupada.";
inline const std::u16string kAskInstall =
    u"¿Instalar Valdoranta CRM 0.16 para este usuario?\n\nSe guardarán la demo, el piloto local y el acceso a la "
    u"oficina en AppData local. El menú Inicio abrirá el CRM en tu navegador. No requiere permisos de "
    u"administrador.\n\nPara quitarlo, vuelve a abrir este instalador.";
inline const std::u16string kCannotCreate = u"No se pudo crear la carpeta o ya existe un acceso con ese nombre.";
inline const std::u16string kInstallFailed = u"Windows no pudo instalar el CRM o crear el acceso en Inicio.";
inline const std::u16string kComplete = u"Instalación completa. Busca Valdoranta CRM 0.16 en Inicio.\n\n¿Abrir ahora?";
inline const std::u16string kDiffer =
    u"Hay archivos distintos o incompletos. Se conservó el contenido de la carpeta de Valdoranta.";
inline const std::u16string kMenu =
    u"El programa ya está instalado.\n\nSí · Abrir el CRM\nNo · Opciones de desinstalación\nCancelar · Salir";
inline const std::u16string kOpenFailed = u"Usa un navegador actualizado para abrir Inicio.html.";
inline const std::u16string kAskUninstall =
    u"¿Quitar los archivos de esta versión y el acceso de Inicio? Los datos del navegador se conservarán.";
inline const std::u16string kUninstalled = u"Se retiró Valdoranta CRM 0.16.";
inline const std::u16string kFilesLeft = u"Cierra el CRM y revisa si quedaron archivos en la carpeta del programa.";
}  // namespace texts

namespace box {
constexpr unsigned kError = 0x10, kInstall = 0x21, kComplete = 0x44, kMenu = 0x23, kUninstall = 0x134, kDone = 0x40;
}
enum Answer { kOk = 1, kCancel = 2, kYes = 6, kNo = 7, kClosed = 0 };

inline const std::string kLocalAppDataId = "F1B32785-6FBA-4FCF-9D55-7B8E7F157091";
inline const std::string kProgramsId = "A77F5D77-2E2B-44C3-A6A2-ABA601054A51";

class Machine : public FakeWindows {
public:
    std::u16string localAppData = u"C:\\Users\\ana\\AppData\\Local";
    std::u16string programs = u"C:\\Users\\ana\\AppData\\Roaming\\Microsoft\\Windows\\Start Menu\\Programs";

    Machine();
    // Standard user with a local application-data path of `units` code units.
    void UseLocalAppData(size_t units);
    void UsePrograms(size_t units);

    std::u16string Folder() const { return localAppData + u"\\Valdoranta CRM 0.16"; }
    std::u16string Shortcut() const { return programs + u"\\Valdoranta CRM 0.16.lnk"; }
    std::u16string PayloadPath(int index) const;
    static const std::string& Payload(int index);  // the bytes of resource 100 + index

    // A complete installation, as a successful install leaves it.
    void Install();
    // Runs the installer with the scripted answers; gives the exit code.
    unsigned Run(std::vector<int> scriptedAnswers = {});

    std::vector<std::u16string> BoxTexts() const;
    std::vector<unsigned> BoxTypes() const;
    std::vector<std::u16string> DeletedPaths() const;  // DeleteFileW arguments in order
};

// Every run: ExitProcess exactly once and last; CoUninitialize exactly once, just before
// it, after a successful COM start (never without one); every box captioned and without
// owner; no handle, COM reference or known-folder string left behind.
void ExpectCleanEnd(const Machine& machine);
