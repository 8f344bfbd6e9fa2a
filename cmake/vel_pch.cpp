// Gives the shared precompiled headers a library to belong to.
