# The application icon: one 192 × 192 32-bit PNG and the .ico that wraps it.
ICON_PNG := payload/icon/Valdoranta-192.png
icon:
