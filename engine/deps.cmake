# Third-party libraries of the engine. Modules add what they need here.
