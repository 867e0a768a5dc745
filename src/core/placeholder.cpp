// Keeps the engine library non-empty while it is being built up.
namespace velastro { int engine_placeholder() { return 0; } }
