# Access page: rebuilt on every `make access`, since the office origins come from the environment.
access:
