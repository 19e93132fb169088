// Scene objects.
