/*
 * Maps errno values to fixed French messages for the user, falling back to the number and the
 * system's own text, and picks out the errors that mean an item is in use.
 */
#include "platform/error_text.h"

#include <cerrno>
#include <cstring>

namespace platform {

std::string errorText(int error) {
    switch (error) {
    case ENOENT: return "Aucun fichier ou dossier de ce nom";
    case EACCES: return "Permission refusée";
    case EPERM: return "Opération non permise";
    case EBUSY: return "Élément occupé ou en cours d'utilisation";
    case EROFS: return "Volume en lecture seule";
    case ENOSPC: return "Plus d'espace disponible sur le volume";
    case EDQUOT: return "Quota de disque dépassé";
    case ENOTEMPTY: return "Le dossier n'est pas vide";
    case EEXIST: return "Un élément de ce nom existe déjà";
    case EXDEV: return "L'élément se trouve sur un autre volume";
    case ENAMETOOLONG: return "Nom de fichier trop long";
    case ELOOP: return "Trop de niveaux de liens symboliques";
    case ENOTDIR: return "Un élément du chemin n'est pas un dossier";
    case EISDIR: return "L'élément est un dossier";
    case EIO: return "Erreur d'entrée-sortie";
    case EINVAL: return "Opération impossible sur cet élément";
    // The per-process and the system-wide descriptor limits read the same to the user.
    case EMFILE:
    case ENFILE: return "Trop de fichiers ouverts";
    case ENOMEM: return "Mémoire insuffisante";
    case ESTALE: return "L'élément a changé pendant l'opération";
    // Any other code, ETIMEDOUT for example, still shows its number alongside the strerror text,
    // so it can be looked up.
    default: return "Erreur système " + std::to_string(error) + " (" + std::strerror(error) + ")";
    }
}

bool meansInUse(int error) { return error == EBUSY || error == ETXTBSY; }

} // namespace platform
