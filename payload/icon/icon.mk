# The application icon: one 192 × 192 32-bit PNG and the .ico that wraps it.
# The PNG is rendered from Valdoranta.svg by payload/icon/render.sh and committed
# (`make icon-png` regenerates it; needs rsvg-convert), so the build only wraps it.
ICON_PNG := payload/icon/Valdoranta-192.png

.PHONY: icon icon-png
icon: $(PAYLOAD)/Valdoranta.ico
$(PAYLOAD)/Valdoranta.ico: $(ICON_PNG) payload/icon/ico.mjs
	@node payload/icon/ico.mjs $(ICON_PNG) $@
	@echo "$@"

icon-png:
	@payload/icon/render.sh
