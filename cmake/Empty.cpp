// Stands in for a library that has no sources yet, so its target still links.
