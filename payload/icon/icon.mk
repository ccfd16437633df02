icon:
